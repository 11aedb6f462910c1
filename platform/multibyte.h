#pragma once

#include <cstddef>
#include <string_view>

// Double-byte stepping in the system code page, the one rule that trim, split and script quoting
// share. The code page says which bytes lead a two-byte character: in code page 936 the bytes
// 0x81 to 0xFE, while 0x80 (the euro sign) and 0xFF are characters of their own.
bool IsLeadByte(char byte) noexcept;

// Length of the character that starts at `pos` (below text.size()): a lead byte takes the next
// byte with it, whatever that byte is, as the conversion to UTF-16 reads it. A lead byte at the
// end of the text or before a NUL byte stands alone, so the result never reaches past the end.
inline std::size_t CharacterLength(std::string_view text, std::size_t pos) noexcept {
  return IsLeadByte(text[pos]) && pos + 1 < text.size() && text[pos + 1] != '\0' ? 2 : 1;
}

// Position of the character after the one that starts at `pos`.
inline std::size_t NextCharacter(std::string_view text, std::size_t pos) noexcept {
  return pos + CharacterLength(text, pos);
}

// Whether the character at `pos` is a lead byte without its second byte.
inline bool IsLoneLeadByte(std::string_view text, std::size_t pos) noexcept {
  return IsLeadByte(text[pos]) && CharacterLength(text, pos) == 1;
}
