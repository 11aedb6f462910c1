#include "json/script_quote.h"

#include "platform/multibyte.h"

namespace {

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
    const std::size_t next = NextCharacter(text, pos);
    if (const char* escape = IsLeadByte(text[pos]) ? nullptr : EscapeOf(text[pos]))
      quoted += escape;
    else
      quoted += text.substr(pos, next - pos);  // substr stops at the end of a cut-off pair
    pos = next;
  }
  quoted += '\'';
  return quoted;
}
