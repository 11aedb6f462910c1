#pragma once

#include <cstddef>
#include <string_view>

// The UTF-8 sequence that starts at `pos` (below text.size()): how many bytes a well-formed
// sequence with that first byte takes (0 for a byte that starts none), and how many of them are
// there and well-formed, the first byte included. The sequence is valid when the two agree;
// otherwise its well-formed bytes are the piece that one replacement character stands for.
struct Utf8Sequence {
  std::size_t expected;
  std::size_t wellFormed;
};

inline Utf8Sequence ReadUtf8Sequence(std::string_view text, std::size_t pos) noexcept {
  const auto first = static_cast<unsigned char>(text[pos]);
  if (first < 0x80) return {1, 1};
  std::size_t expected = 0;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  if (first >= 0xC2 && first <= 0xDF) {
    expected = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    expected = 3;
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;  // no surrogates
  } else if (first >= 0xF0 && first <= 0xF4) {
    expected = 4;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
  } else {
    return {0, 0};
  }
  std::size_t taken = 1;
  for (; taken < expected && pos + taken < text.size(); ++taken, low = 0x80, high = 0xBF) {
    const auto byte = static_cast<unsigned char>(text[pos + taken]);
    if (byte < low || byte > high) break;
  }
  return {expected, taken};
}
