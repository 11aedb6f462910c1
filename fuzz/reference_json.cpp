/*
 * Reads one JSON text from UTF-16 into a JsonValue tree, and judges texts by the button's rule of
 * re-reading any top-level string's content. Reader keeps one position in the text; Document
 * drives the loop, and Value, StringRest, Number and Word each consume one piece from that
 * position, moving it only as far as they match. Containers are followed on an explicit stack of
 * pointers, so deep nesting costs heap memory, not call stack. ReadJson makes a fresh Reader per
 * text, and IsJsonByReference calls it again on each decoded string content.
 */
#include "fuzz/reference_json.h"

namespace {

class Reader {
 public:
  Reader(std::u16string_view text, std::size_t maxDepth) : text_(text), maxDepth_(maxDepth) {}

  std::optional<JsonValue> Document() {
    JsonValue root;
    // Containers still open, innermost last; each holds the value being filled.
    std::vector<JsonValue*> open;
    // Where the next value read is stored: the root first, then each new element or member value
    // that NextSlot appends.
    JsonValue* slot = &root;
    for (;;) {
      SkipSpace();
      // For a bracket, Value only sets the kind and consumes it; the members are read by the
      // following rounds of this loop.
      if (!Value(*slot)) return std::nullopt;
      if (slot->kind == JsonValue::Kind::kArray || slot->kind == JsonValue::Kind::kObject) {
        // With maxDepth 1, "[[]]" opens the outer array (0 open), then the inner one finds 1 open
        // and is refused; maxDepth 0 refuses any container.
        if (open.size() == maxDepth_) return std::nullopt;
        // These pointers stay valid: an open container is the last element of its parent, and the
        // parent appends nothing until that child has closed.
        open.push_back(slot);
        SkipSpace();
        if (Take(slot->kind == JsonValue::Kind::kArray ? u']' : u'}')) {
          open.pop_back();
        } else {
          // A trailing comma such as "[1,]" is refused here or by Value, since a closing bracket
          // is no value.
          slot = NextSlot(*open.back());
          if (!slot) return std::nullopt;
          continue;
        }
      }
      // A value is complete: close what ends here, or go on with the next member.
      for (;;) {
        if (open.empty()) {
          SkipSpace();
          // Anything left after the root's value other than whitespace makes the text invalid.
          if (pos_ != text_.size()) return std::nullopt;
          return root;
        }
        JsonValue& container = *open.back();
        SkipSpace();
        if (Take(u',')) {
          slot = NextSlot(container);
          if (!slot) return std::nullopt;
          break;
        }
        if (!Take(container.kind == JsonValue::Kind::kArray ? u']' : u'}')) return std::nullopt;
        open.pop_back();
      }
    }
  }

 private:
  // Adds the next element of an array, or reads the next member name of an object and adds its
  // value; the new value's slot, or null when the name is missing.
  JsonValue* NextSlot(JsonValue& container) {
    if (container.kind == JsonValue::Kind::kObject) {
      SkipSpace();
      std::u16string name;
      if (!Take(u'"') || !StringRest(name)) return nullptr;
      SkipSpace();
      if (!Take(u':')) return nullptr;
      container.names.push_back(std::move(name));
    }
    // The new element starts as null, and the caller's next Value call overwrites it.
    return &container.items.emplace_back();
  }

  bool Value(JsonValue& value) {
    if (pos_ == text_.size()) return false;
    switch (text_[pos_]) {
      case u'{':
        ++pos_;
        value.kind = JsonValue::Kind::kObject;
        return true;
      case u'[':
        ++pos_;
        value.kind = JsonValue::Kind::kArray;
        return true;
      case u'"':
        ++pos_;
        value.kind = JsonValue::Kind::kString;
        return StringRest(value.text);
      case u't':
        value.kind = JsonValue::Kind::kTrue;
        return Word(u"true");
      case u'f':
        value.kind = JsonValue::Kind::kFalse;
        return Word(u"false");
      case u'n':
        value.kind = JsonValue::Kind::kNull;
        return Word(u"null");
      default:
        value.kind = JsonValue::Kind::kNumber;
        // Any other unit falls to Number, which refuses it because it is not a digit or minus
        // sign.
        return Number(value.text);
    }
  }

  bool Word(std::u16string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  bool IsDigit(std::size_t at) const {
    return at < text_.size() && text_[at] >= u'0' && text_[at] <= u'9';
  }
  std::size_t Digits() {
    const std::size_t start = pos_;
    while (IsDigit(pos_)) ++pos_;
    return pos_ - start;
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
  bool Number(std::u16string& out) {
    const std::size_t start = pos_;
    Take(u'-');
    // After a leading zero no digits are read, so "01" leaves "1" unread and the text fails where
    // a comma, bracket or end is expected.
    if (Take(u'0')) {
    } else if (IsDigit(pos_)) {
      Digits();
    } else {
      return false;
    }
    // A dot needs at least one digit after it, so "1." fails.
    if (Take(u'.') && Digits() == 0) return false;
    if (Take(u'e') || Take(u'E')) {
      if (!Take(u'+')) Take(u'-');
      if (Digits() == 0) return false;
    }
    out = text_.substr(start, pos_ - start);
    return true;
  }

  static int Hex(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
  }

  // The rest of a string after its opening quote, up to and with its closing quote.
  bool StringRest(std::u16string& out) {
    while (pos_ < text_.size()) {
      const char16_t c = text_[pos_++];
      if (c == u'"') return true;
      // Raw control units below 0x20 are refused inside a string; they must be escaped.
      if (c < 0x20) return false;
      if (c != u'\\') {
        out += c;
        continue;
      }
      if (pos_ == text_.size()) return false;
      switch (text_[pos_++]) {
        case u'"':
          out += u'"';
          break;
        case u'\\':
          out += u'\\';
          break;
        case u'/':
          out += u'/';
          break;
        case u'b':
          out += u'\b';
          break;
        case u'f':
          out += u'\f';
          break;
        case u'n':
          out += u'\n';
          break;
        case u'r':
          out += u'\r';
          break;
        case u't':
          out += u'\t';
          break;
        case u'u': {
          if (text_.size() - pos_ < 4) return false;
          unsigned unit = 0;
          for (int i = 0; i < 4; ++i) {
            const int digit = Hex(text_[pos_++]);
            if (digit < 0) return false;
            unit = unit * 16 + static_cast<unsigned>(digit);
          }
          out += static_cast<char16_t>(unit);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }

  void SkipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == u' ' || text_[pos_] == u'\t' ||
                                   text_[pos_] == u'\n' || text_[pos_] == u'\r'))
      ++pos_;
  }

  bool Take(char16_t c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  std::u16string_view text_;
  std::size_t maxDepth_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<JsonValue> ReadJson(std::u16string_view text, std::size_t maxDepth) {
  return Reader(text, maxDepth).Document();
}

bool IsJsonByReference(std::u16string_view text) {
  std::u16string content(text);
  for (;;) {
    // Each round's content is the decoded content of the previous text, at least two units
    // shorter, so the loop ends.
    std::optional<JsonValue> value = ReadJson(content);
    if (!value) return false;
    if (value->kind != JsonValue::Kind::kString) return true;
    content = std::move(value->text);
  }
}
