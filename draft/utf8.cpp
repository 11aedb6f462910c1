#include "draft/utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/utf8_sequence.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the valid sequence starting at `pos`, or 0 when the byte there starts none.
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
  const Utf8Sequence sequence = ReadUtf8Sequence(text, pos);
  return sequence.wellFormed == sequence.expected ? sequence.expected : 0;
}

// The place of the first byte from `pos` on that is not ASCII (or the end): eight bytes at a time,
// since most of a draft's text is ASCII.
std::size_t AsciiEnd(std::string_view text, std::size_t pos) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  for (std::uint64_t word; pos + 8 <= text.size(); pos += 8) {
    std::memcpy(&word, text.data() + pos, 8);
    if ((word & kHighBits) != 0) break;
  }
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string ValidUtf8(std::string_view text) {
  std::size_t pos = 0;
  // Most texts are valid: copy them once, without rebuilding.
  while ((pos = AsciiEnd(text, pos)) < text.size()) {
    const std::size_t length = SequenceLength(text, pos);
    if (length == 0) break;
    pos += length;
  }
  if (pos == text.size()) return std::string(text);
  std::string out(text.substr(0, pos));
  while (pos < text.size()) {
    const std::size_t length = SequenceLength(text, pos);
    if (length == 0) {
      AppendUtf8(out, kReplacement);
      ++pos;
    } else {
      out.append(text.substr(pos, length));
      pos += length;
    }
  }
  return out;
}
