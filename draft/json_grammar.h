#pragma once

#include <rapidjson/reader.h>

#include <cstddef>
#include <optional>

// RapidJSON's reader refuses two kinds of valid JSON text: a string with half a surrogate pair (a
// cut emoji), and a number beyond the range of a double. Script takes both, and one such value
// would lose a whole draft. The draft's JSON reader puts these in place of the reader's string and
// number parts, as its own versions of their ParseStringToStream and ParseNumber (see
// json_reader.cpp); the rest of the grammar stays RapidJSON's.

// Numbers reach the handler as their text, through RawNumber.
inline constexpr unsigned kJsonFlags = rapidjson::kParseNumbersAsStringsFlag;

inline bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

namespace json_grammar {

inline constexpr unsigned kReplacementCharacter = 0xFFFD;

inline bool IsHighSurrogate(unsigned code) { return code >= 0xD800 && code <= 0xDBFF; }
inline bool IsLowSurrogate(unsigned code) { return code >= 0xDC00 && code <= 0xDFFF; }

// The character a one-letter escape stands for, or 0 for none.
inline char Unescaped(char letter) {
  switch (letter) {
    case '"':
    case '\\':
    case '/':
      return letter;
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    default:
      return 0;
  }
}

// The four hex digits of a \u escape.
template <typename In>
std::optional<unsigned> ReadHex4(In& is) {
  unsigned code = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = is.Peek();
    if (c >= '0' && c <= '9')
      code = code * 16 + static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      code = code * 16 + static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      code = code * 16 + static_cast<unsigned>(c - 'A' + 10);
    else
      return std::nullopt;
    is.Take();
  }
  return code;
}

}  // namespace json_grammar

// A string's characters after its opening quote, up to and with its closing one, onto the output,
// NUL-terminated. Half a surrogate pair becomes U+FFFD, as invalid UTF-8 does; the errors are the
// reader's own. `copyPlain(is, os)` may copy a run of characters that need no look (no quote,
// backslash or control character) at once, before each character that is looked at.
template <typename In, typename Out, typename CopyPlain>
rapidjson::ParseResult ReadStringRest(In& is, Out& os, CopyPlain copyPlain) {
  using namespace json_grammar;
  using rapidjson::ParseResult;
  using Utf8 = rapidjson::UTF8<>;
  for (;;) {
    copyPlain(is, os);
    const char c = is.Peek();
    if (c == '"') {
      is.Take();
      os.Put('\0');
      return {};
    }
    if (static_cast<unsigned char>(c) >= 0x20 && c != '\\') {
      os.Put(is.Take());
      continue;
    }
    if (c != '\\')
      return ParseResult(c == '\0' ? rapidjson::kParseErrorStringMissQuotationMark
                                   : rapidjson::kParseErrorStringEscapeInvalid,
                         is.Tell());
    std::size_t escapeOffset = is.Tell();
    is.Take();
    unsigned high = 0;  // a high surrogate waiting for its low half
    for (;;) {
      const char letter = is.Peek();
      if (letter == 'u') {
        is.Take();
        const std::optional<unsigned> code = ReadHex4(is);
        if (!code)
          return ParseResult(rapidjson::kParseErrorStringUnicodeEscapeInvalidHex, escapeOffset);
        if (high != 0 && IsLowSurrogate(*code)) {
          Utf8::Encode(os, 0x10000 + ((high - 0xD800) << 10) + (*code - 0xDC00));
          high = 0;
          break;
        }
        if (high != 0) Utf8::Encode(os, kReplacementCharacter);
        high = 0;
        if (IsHighSurrogate(*code)) {
          high = *code;
          if (is.Peek() != '\\') break;
          escapeOffset = is.Tell();
          is.Take();
          continue;
        }
        Utf8::Encode(os, IsLowSurrogate(*code) ? kReplacementCharacter : *code);
        break;
      }
      if (high != 0) Utf8::Encode(os, kReplacementCharacter);
      high = 0;
      if (Unescaped(letter) == 0)
        return ParseResult(rapidjson::kParseErrorStringEscapeInvalid, escapeOffset);
      is.Take();
      os.Put(Unescaped(letter));
      break;
    }
    if (high != 0) Utf8::Encode(os, kReplacementCharacter);
  }
}

// A number's text onto the output, checked against the JSON grammar alone; no range to exceed.
template <typename In, typename Out>
rapidjson::ParseResult ReadNumberText(In& is, Out& text) {
  using rapidjson::ParseResult;
  const auto isDigit = [&is] { return is.Peek() >= '0' && is.Peek() <= '9'; };
  const auto takeDigits = [&] {
    while (isDigit()) text.Put(is.Take());
  };
  if (is.Peek() == '-') text.Put(is.Take());
  if (is.Peek() == '0')
    text.Put(is.Take());
  else if (is.Peek() >= '1' && is.Peek() <= '9')
    takeDigits();
  else
    return ParseResult(rapidjson::kParseErrorValueInvalid, is.Tell());
  if (is.Peek() == '.') {
    text.Put(is.Take());
    if (!isDigit()) return ParseResult(rapidjson::kParseErrorNumberMissFraction, is.Tell());
    takeDigits();
  }
  if (is.Peek() == 'e' || is.Peek() == 'E') {
    text.Put(is.Take());
    if (is.Peek() == '+' || is.Peek() == '-') text.Put(is.Take());
    if (!isDigit()) return ParseResult(rapidjson::kParseErrorNumberMissExponent, is.Tell());
    takeDigits();
  }
  return {};
}
