#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Where the characters of a code page 936 text begin, as the conversion to UTF-16 reads them,
// written out apart from the project's stepping: only 0x81 to 0xFE lead a two-byte character and
// take the next byte with them, whatever it is; 0x80 and 0xFF stand alone. A lead byte at the
// very end, or before a NUL byte, stands alone.
inline bool IsGbkLeadByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= 0x81 && value <= 0xFE;
}

inline std::vector<std::size_t> CharacterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t pos = 0; pos < text.size();) {
    starts.push_back(pos);
    const bool pair = IsGbkLeadByte(text[pos]) && pos + 1 < text.size() && text[pos + 1] != '\0';
    pos += pair ? 2 : 1;
  }
  return starts;
}
