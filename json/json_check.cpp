#include "json/json_check.h"

#include <optional>
#include <vector>

// A hand-written reader of the JSON grammar over UTF-16 code units. It never converts a value,
// so nothing about a value's size or meaning can make it refuse a text the grammar allows.
namespace {

using Unit = WideChar;
using WideView = std::basic_string_view<Unit>;

class Reader {
 public:
  explicit Reader(WideView text) : p_(text.data()), end_(text.data() + text.size()) {}

  // One JSON value with blanks around it, and nothing else. When that value is a string, its
  // units between the quotes go to `topString`.
  bool ReadText(std::optional<WideView>& topString) {
    SkipBlanks();
    const Unit* const first = p_;
    if (!ReadNesting()) return false;
    const Unit* const last = p_;
    SkipBlanks();
    if (p_ != end_) return false;
    if (*first == '"') topString = WideView(first + 1, static_cast<std::size_t>(last - first - 2));
    return true;
  }

 private:
  // Containers are followed on a stack of their own (true for an object), so that no depth of
  // brackets can exhaust the call stack.
  bool ReadNesting() {
    std::vector<bool> open;
    for (;;) {
      if (!ReadOpeningOrScalar(open)) return false;
      // After a value: close what ends here, until a comma asks for the next value.
      for (;;) {
        if (open.empty()) return true;
        SkipBlanks();
        if (p_ == end_) return false;
        if (*p_ == ',') {
          ++p_;
          SkipBlanks();
          if (open.back() && !ReadName()) return false;
          break;
        }
        if (*p_ != (open.back() ? '}' : ']')) return false;
        ++p_;
        open.pop_back();
      }
    }
  }

  // A scalar, or the opening of a container up to its first value; an empty container is read
  // whole.
  bool ReadOpeningOrScalar(std::vector<bool>& open) {
    for (;;) {
      if (p_ == end_) return false;
      switch (*p_) {
        case '{':
          ++p_;
          SkipBlanks();
          if (p_ != end_ && *p_ == '}') return ++p_, true;
          open.push_back(true);
          if (!ReadName()) return false;
          continue;
        case '[':
          ++p_;
          SkipBlanks();
          if (p_ != end_ && *p_ == ']') return ++p_, true;
          open.push_back(false);
          continue;
        case '"':
          return ReadString();
        case 't':
          return ReadWord(u"true");
        case 'f':
          return ReadWord(u"false");
        case 'n':
          return ReadWord(u"null");
        default:
          return ReadNumber();
      }
    }
  }

  // A member's name, the colon and the blanks up to its value.
  bool ReadName() {
    if (p_ == end_ || *p_ != '"' || !ReadString()) return false;
    SkipBlanks();
    if (p_ == end_ || *p_ != ':') return false;
    ++p_;
    SkipBlanks();
    return true;
  }

  bool ReadString() {
    ++p_;  // the opening quote
    while (p_ != end_) {
      const Unit c = *p_++;
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c == '\\' && !ReadEscape()) return false;
    }
    return false;
  }

  // What follows a backslash: one of eight letters or signs, or "u" and four hexadecimal digits
  // (any four: a surrogate needs no partner).
  bool ReadEscape() {
    if (p_ == end_) return false;
    switch (*p_++) {
      case '"':
      case '\\':
      case '/':
      case 'b':
      case 'f':
      case 'n':
      case 'r':
      case 't':
        return true;
      case 'u':
        for (int i = 0; i < 4; ++i, ++p_)
          if (p_ == end_ || !IsHexDigit(*p_)) return false;
        return true;
      default:
        return false;
    }
  }

  // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?, with any number of digits.
  bool ReadNumber() {
    Next('-');
    if (Next('0')) {
      // no further digit may follow a leading zero
    } else if (!ReadDigits()) {
      return false;
    }
    if (Next('.') && !ReadDigits()) return false;
    if (Next('e') || Next('E')) {
      if (!Next('+')) Next('-');
      if (!ReadDigits()) return false;
    }
    return true;
  }

  bool ReadDigits() {
    const Unit* const start = p_;
    while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    return p_ != start;
  }

  bool ReadWord(std::u16string_view word) {
    for (const char16_t c : word) {
      if (p_ == end_ || *p_ != c) return false;
      ++p_;
    }
    return true;
  }

  bool Next(char c) {
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }

  void SkipBlanks() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  static bool IsHexDigit(Unit c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  }

  const Unit* p_;
  const Unit* const end_;
};

int HexValue(Unit c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// The units a string's content stands for, from a content the reader has accepted.
WideText Unescape(WideView content) {
  WideText units;
  units.reserve(content.size());
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (content[i] != '\\') {
      units += content[i];
      continue;
    }
    switch (const Unit c = content[++i]) {
      case 'b':
        units += '\b';
        break;
      case 'f':
        units += '\f';
        break;
      case 'n':
        units += '\n';
        break;
      case 'r':
        units += '\r';
        break;
      case 't':
        units += '\t';
        break;
      case 'u': {
        unsigned code = 0;
        for (int k = 0; k < 4; ++k)
          code = code << 4 | static_cast<unsigned>(HexValue(content[++i]));
        units += static_cast<Unit>(code);
        break;
      }
      default:  // quote, backslash, slash
        units += c;
    }
  }
  return units;
}

}  // namespace

bool IsJsonWideText(WideView text) {
  // A string standing alone is evaluated again as script: its content must pass in turn. Each
  // round drops at least the two quotes, so the loop ends.
  WideText content;
  for (;;) {
    std::optional<WideView> topString;
    if (!Reader(text).ReadText(topString)) return false;
    if (!topString) return true;
    content = Unescape(*topString);
    text = content;
  }
}

bool IsJsonText(std::string_view text) { return IsJsonWideText(ToWide(text)); }
