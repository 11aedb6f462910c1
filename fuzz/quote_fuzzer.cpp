// The quoting of plain texts for script against its rule: the quoted text, as the engine reads
// it (in UTF-16), is one single-quoted string literal whose value is the original text as the
// engine reads it.
#include <optional>

#include "fuzz/fuzz_support.h"
#include "json/script_quote.h"
#include "platform/code_page.h"

namespace {

using WideView = std::basic_string_view<WideChar>;

bool IsLineTerminator(WideChar c) { return c == 0x0A || c == 0x0D || c == 0x2028 || c == 0x2029; }

int HexValue(WideChar c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of `count` hex digits at `pos`, or nothing.
std::optional<WideChar> HexAt(WideView text, std::size_t pos, std::size_t count) {
  if (text.size() - pos < count) return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int digit = HexValue(text[pos + i]);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return static_cast<WideChar>(value);
}

// The value of a script text that must be exactly one single-quoted string literal, read as a
// script engine of the third edition reads it; nothing when the text is anything else.
std::optional<WideText> StringLiteralValue(WideView text) {
  if (text.size() < 2 || text.front() != '\'') return std::nullopt;
  WideText value;
  for (std::size_t pos = 1; pos < text.size();) {
    const WideChar c = text[pos++];
    if (c == '\'') {
      if (pos != text.size()) return std::nullopt;  // the literal ended early
      return value;
    }
    if (IsLineTerminator(c)) return std::nullopt;
    if (c != '\\') {
      value += c;
      continue;
    }
    if (pos == text.size()) return std::nullopt;
    const WideChar e = text[pos++];
    if (IsLineTerminator(e)) return std::nullopt;
    switch (e) {
      case 'b':
        value += WideChar{0x08};
        break;
      case 't':
        value += WideChar{0x09};
        break;
      case 'n':
        value += WideChar{0x0A};
        break;
      case 'v':
        value += WideChar{0x0B};
        break;
      case 'f':
        value += WideChar{0x0C};
        break;
      case 'r':
        value += WideChar{0x0D};
        break;
      case 'x':
      case 'u': {
        const std::size_t digits = e == 'x' ? 2 : 4;
        const auto unit = HexAt(text, pos, digits);
        if (!unit) return std::nullopt;
        value += *unit;
        pos += digits;
        break;
      }
      default:
        if (e >= '0' && e <= '9') return std::nullopt;  // octal forms are not expected here
        value += e;
    }
  }
  return std::nullopt;  // no closing quote
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = InputBytes(data, size);
  const Text quoted = QuoteForScript(text);
  const WideText wide = ToWide(quoted);
  const auto value = StringLiteralValue(wide);
  Require(value.has_value(), "the quoted text is one string literal", text, quoted);
  Require(*value == ToWide(text), "the literal's value is the original text", text, quoted);
  return 0;
}
