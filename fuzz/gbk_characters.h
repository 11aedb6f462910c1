#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Where the characters of a code page 936 text begin, written out from the code page's table
// and independent of the project's stepping: only 0x81 to 0xFE lead a two-byte character and
// take the next byte with them, whatever it is; 0x80 and 0xFF stand alone. A lead byte at the
// very end stands alone.
inline bool IsGbkLeadByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= 0x81 && value <= 0xFE;
}

inline std::vector<std::size_t> CharacterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t pos = 0; pos < text.size(); pos += IsGbkLeadByte(text[pos]) ? 2 : 1)
    starts.push_back(pos);
  return starts;
}
