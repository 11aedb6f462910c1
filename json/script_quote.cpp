#include "json/script_quote.h"

#include "platform/multibyte.h"

namespace {

// What the conversion to UTF-16 makes of bytes that spell no character.
constexpr char kSubstitute = '?';

// The escape sequence of one single-byte character, or null when it stands for itself. Backslashes
// are doubled in the same pass, so the backslashes of the other escapes are never doubled again.
const char* EscapeOf(char byte) {
  switch (byte) {
    case '\\':
      return "\\\\";
    case '\'':
      return "\\'";
    case '"':
      return "\\\"";
    case '\r':
      return "\\r";
    case '\n':
      return "\\n";
    case '\0':  // the engine would take it for the end of the statement
      return "\\x00";
    default:
      return nullptr;
  }
}

}  // namespace

Text QuoteForScript(std::string_view text) {
  Text quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharacterLength(text, pos);
    if (length == 2) {
      quoted += text.substr(pos, 2);  // a second byte is never escaped
    } else if (IsLeadByte(text[pos])) {
      // A lead byte without its second byte would take the next byte of the statement with it
      // (the closing quote, or the backslash of an escape): it spells nothing anyway.
      quoted += kSubstitute;
    } else if (const char* escape = EscapeOf(text[pos])) {
      quoted += escape;
    } else {
      quoted += text[pos];
    }
    pos += length;
  }
  quoted += '\'';
  return quoted;
}
