/*
 * Joins the plain text of every text entry with CRLF, trims spaces and U+3000 from both ends of
 * the whole, then ends it with one CRLF.
 */
#include "draft/raw_text.h"

#include <string_view>

#include "draft/content_text.h"

namespace {

// Sets `length` to the bytes of the leading blank: 1 for a space, 3 for the three-byte U+3000
// form.
bool StartsWithBlank(std::string_view text, std::size_t& length) {
  if (text.substr(0, 1) == " ") return length = 1, true;
  if (text.substr(0, 3) == "\xE3\x80\x80") return length = 3, true;
  return false;
}

bool EndsWithBlank(std::string_view text, std::size_t& length) {
  if (text.ends_with(" ")) return length = 1, true;
  if (text.ends_with("\xE3\x80\x80")) return length = 3, true;
  return false;
}

}  // namespace

std::string RawText(const Draft& draft) {
  std::string result;
  for (const TextEntry& entry : draft.texts) {
    const std::string text = PlainText(entry.content);
    // No separator while `result` is empty, so entries with empty text at the start add no blank
    // lines.
    if (!result.empty()) result += "\r\n";
    result += text;
  }
  std::string_view trimmed = result;
  // Repeats, so a mixed run of spaces and U+3000 is removed entirely; an all-blank draft gives
  // just CRLF.
  for (std::size_t length = 0; StartsWithBlank(trimmed, length);) trimmed.remove_prefix(length);
  for (std::size_t length = 0; EndsWithBlank(trimmed, length);) trimmed.remove_suffix(length);
  return std::string(trimmed) + "\r\n";
}
