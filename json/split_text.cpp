/*
 * Splits code-page text on a separator by stepping over whole characters, gathering the text
 * between matches.
 */
#include "json/split_text.h"

#include "platform/multibyte.h"

TextArray SplitText(std::string_view text, std::string_view separator) {
  TextArray parts;
  // An empty separator never matches, so a non-empty text comes back whole as one element.
  if (separator.empty()) {
    if (!text.empty()) parts.emplace_back(text);
    return parts;
  }
  std::size_t start = 0;
  std::size_t pos = 0;
  // Steps whole characters, so a trail byte never starts a match.
  while (pos < text.size() && text.size() - pos >= separator.size()) {
    if (text.substr(pos, separator.size()) == separator) {
      parts.emplace_back(text.substr(start, pos - start));
      pos += separator.size();
      start = pos;
    } else {
      pos = NextCharacter(text, pos);
    }
  }
  // After a trailing separator `start` equals the size, so no empty last element is added:
  // "a\r\nb\r\n" gives "a" and "b".
  if (start < text.size()) parts.emplace_back(text.substr(start));
  return parts;
}
