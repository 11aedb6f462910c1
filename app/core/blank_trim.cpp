#include "app/core/blank_trim.h"

#include "platform/multibyte.h"

namespace {

// Length of the blank character at `pos`, 0 when none starts there.
std::size_t BlankAt(std::string_view text, std::size_t pos) {
  if (text[pos] == ' ') return 1;
  if (text.substr(pos, 2) == "\xA1\xA1") return 2;
  return 0;
}

}  // namespace

Text TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t blank = BlankAt(text, begin);
    if (blank == 0) break;
    begin += blank;
  }
  std::size_t end = begin;  // end of the last character that is not a blank
  for (std::size_t pos = begin; pos < text.size();) {
    const std::size_t next = NextCharacter(text, pos);
    // A lone lead byte at the end goes alone; the blanks in front of it stay.
    if (next == text.size() && IsLoneLeadByte(text, pos))
      return Text(text.substr(begin, pos - begin));
    if (BlankAt(text, pos) == 0) end = next;
    pos = next;
  }
  return Text(text.substr(begin, end - begin));
}
