#pragma once

#include <string>
#include <string_view>

#include "fuzz/gbk_characters.h"

// The output file's trim, written out from its rule: whole characters that are blanks (the byte
// 0x20 and the full-width space 0xA1 0xA1) go at both ends; a lead byte without its second byte
// as the very last byte goes by itself, and the blanks in front of it then stay.
inline std::string ReferenceTrim(std::string_view text) {
  const std::vector<std::size_t> starts = CharacterStarts(text);
  const std::size_t count = starts.size();
  const auto character = [&](std::size_t i) {
    const std::size_t end = i + 1 < count ? starts[i + 1] : text.size();
    return text.substr(starts[i], end - starts[i]);
  };
  const auto blank = [&](std::size_t i) {
    return character(i) == " " || character(i) == "\xA1\xA1";
  };
  std::size_t first = 0;
  while (first < count && blank(first)) ++first;
  if (first == count) return {};
  const std::string_view last = character(count - 1);
  if (last.size() == 1 && IsGbkLeadByte(last[0]))
    return std::string(text.substr(starts[first], starts[count - 1] - starts[first]));
  std::size_t end = count;
  while (blank(end - 1)) --end;
  const std::size_t endByte = end < count ? starts[end] : text.size();
  return std::string(text.substr(starts[first], endByte - starts[first]));
}
