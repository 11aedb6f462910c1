#include "draft/content_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "draft/json_member.h"
#include "draft/utf8.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '_' || c == '-'; }

// One tag of the tagged form: <name>, <name attributes>, <name=value> or </name>.
struct Tag {
  std::string_view name;
  bool closing = false;
  std::size_t end = 0;  // position after '>'
};

// The tag that starts at `pos` (a '<'), if one does; quoted attribute values may hold '>'.
std::optional<Tag> TagAt(std::string_view text, std::size_t pos) {
  Tag tag;
  std::size_t i = pos + 1;
  if (i < text.size() && text[i] == '/') {
    tag.closing = true;
    ++i;
  }
  const std::size_t nameStart = i;
  if (i >= text.size() || !IsNameStart(text[i])) return std::nullopt;
  while (i < text.size() && IsNameChar(text[i])) ++i;
  tag.name = text.substr(nameStart, i - nameStart);
  if (i < text.size() && text[i] != '>' && (tag.closing || (text[i] != ' ' && text[i] != '=')))
    return std::nullopt;
  bool quoted = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '>') {
      tag.end = i + 1;
      return tag;
    }
    if (c == '<' || c == '\n' || (tag.closing && c != ' ')) return std::nullopt;
  }
  return std::nullopt;
}

// The tags the editor writes around a subtitle. A word in angle brackets that is none of them
// belongs to the subtitle's text, as the user typed it.
bool IsEditorTag(std::string_view name) {
  return name == "font" || name == "color" || name == "size";
}

std::optional<Tag> EditorTagAt(std::string_view text, std::size_t pos) {
  std::optional<Tag> tag = TagAt(text, pos);
  if (tag && !IsEditorTag(tag->name)) return std::nullopt;
  return tag;
}

// Tagged text: one or more runs of the editor's tags, each tag closed in order, with nothing but
// blanks outside them. Anything less is taken for plain text that looks like markup.
bool IsTagged(std::string_view text) {
  text = TrimSpace(text);
  if (text.empty() || text.front() != '<' || text.back() != '>') return false;
  std::vector<std::string_view> open;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::optional<Tag> tag = text[pos] == '<' ? EditorTagAt(text, pos) : std::nullopt;
    if (!tag) {
      if (open.empty() && !IsSpace(text[pos])) return false;
      ++pos;
      continue;
    }
    if (!tag->closing) {
      open.push_back(tag->name);
    } else {
      if (open.empty() || open.back() != tag->name) return false;
      open.pop_back();
    }
    pos = tag->end;
  }
  return open.empty();
}

// Decodes one entity starting at `pos` (a '&') into `out`; the length taken, 0 when none.
std::size_t DecodeEntity(std::string_view text, std::size_t pos, std::string& out) {
  const std::size_t semicolon = text.find(';', pos);
  if (semicolon == std::string_view::npos || semicolon - pos > 10) return 0;
  const std::string_view name = text.substr(pos + 1, semicolon - pos - 1);
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [entity, c] : kNamed) {
    if (name == entity) {
      out += c;
      return semicolon - pos + 1;
    }
  }
  if (name.size() < 2 || name[0] != '#') return 0;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  std::uint32_t code = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || code == 0 ||
      code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return 0;
  AppendUtf8(out, code);
  return semicolon - pos + 1;
}

// The editor writes the text inside its tags as "[text]" (some versions without the brackets):
// a run of text right after a tag that opens with '[' loses the pair when it ends with ']' right
// before the next tag. Where that is, or npos.
std::size_t BracketedRunEnd(std::string_view text, std::size_t pos) {
  if (pos >= text.size() || text[pos] != '[') return std::string_view::npos;
  for (std::size_t end = pos + 1; end < text.size(); ++end) {
    if (text[end] != '<' || !EditorTagAt(text, end)) continue;
    return text[end - 1] == ']' && end - 1 > pos ? end - 1 : std::string_view::npos;
  }
  return std::string_view::npos;
}

std::string StripTags(std::string_view text) {
  text = TrimSpace(text);
  std::string out;
  out.reserve(text.size());
  std::size_t closingBracket = std::string_view::npos;
  for (std::size_t pos = 0; pos < text.size();) {
    if (text[pos] == '<') {
      if (const std::optional<Tag> tag = EditorTagAt(text, pos)) {
        pos = tag->end;
        closingBracket = BracketedRunEnd(text, pos);
        if (closingBracket != std::string_view::npos) ++pos;
        continue;
      }
    }
    if (pos == closingBracket) {
      ++pos;
      continue;
    }
    if (text[pos] == '&') {
      if (const std::size_t length = DecodeEntity(text, pos, out)) {
        pos += length;
        continue;
      }
    }
    out += text[pos++];
  }
  return out;
}

// String() of a value in script, before the window's reading restores backslashes.
void AppendScriptText(const ContentValue& value, std::string& out) {
  using Kind = ContentValue::Kind;
  switch (value.kind) {
    case Kind::kMissing:
    case Kind::kNull:
      break;
    case Kind::kFalse:
      out += "false";
      break;
    case Kind::kTrue:
      out += "true";
      break;
    case Kind::kNumber:
      out += ScriptNumberText(value.number);
      break;
    case Kind::kString:
      out += value.text;
      break;
    case Kind::kObject:
      out += "[object Object]";
      break;
    case Kind::kArray:
      for (std::size_t i = 0; i < value.elements.size(); ++i) {
        if (i != 0) out += ',';
        AppendScriptText(value.elements[i], out);
      }
      break;
  }
}

}  // namespace

std::string ScriptNumberText(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
  if (number == 0) return "0";
  // The shortest digits that give the number back, as d.ddde±x.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(number),
                                    std::chars_format::scientific);
  const std::string_view form(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = form.find('e');
  std::string digits(1, form[0]);
  if (e > 1) digits += form.substr(2, e - 2);
  int exponent = 0;
  const std::string_view exponentText = form.substr(e + (form[e + 1] == '+' ? 2 : 1));
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  const int k = static_cast<int>(digits.size());
  const int n = exponent + 1;  // position of the decimal point after the first digit
  std::string out = number < 0 ? "-" : "";
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out += digits.substr(0, static_cast<std::size_t>(n));
    out += '.';
    out += digits.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += digits;
  } else {
    out += digits[0];
    if (k > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += n - 1 < 0 ? "e-" : "e+";
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

std::string PlainText(const ContentValue& content) {
  std::string text;
  AppendScriptText(content, text);
  std::string_view rest = std::string_view(text).substr(0, text.find('\0'));
  constexpr std::string_view kPlaceholder = "\xE2\x90\x80";  // U+2400
  std::string out;
  out.reserve(rest.size());
  for (std::size_t pos; (pos = rest.find(kPlaceholder)) != std::string_view::npos;) {
    out += rest.substr(0, pos);
    out += '\\';
    rest.remove_prefix(pos + kPlaceholder.size());
  }
  out += rest;
  return out;
}

std::string CleanText(const ContentValue& content) {
  if (content.kind != ContentValue::Kind::kString) {
    std::string text;
    AppendScriptText(content, text);
    return text;
  }
  if (std::optional<std::string> text = StringMember(content.text, "text")) return *std::move(text);
  if (IsTagged(content.text)) return StripTags(content.text);
  return content.text;
}
