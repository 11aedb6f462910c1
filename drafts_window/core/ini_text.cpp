/*
 * Reads INI text one line at a time after converting it to UTF-8. AsUtf8 normalizes the encoding,
 * Trimmed strips blanks, and SameName compares names ignoring ASCII case. IniSection collects the
 * pairs of every matching header in order, and IniValue keeps the last match among them.
 */
#include "drafts_window/core/ini_text.h"

#include <algorithm>

#include "draft/utf8.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  // Carriage returns count as blanks, so CRLF endings go along with trailing spaces.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// A UTF-16 text (a byte-order mark, or a NUL as its second byte) as UTF-8; a UTF-8 one without
// its byte-order mark.
std::string AsUtf8(std::string_view text) {
  const bool bigEndian = text.starts_with("\xFE\xFF");
  const bool littleEndian = text.starts_with("\xFF\xFE");
  // A text without a byte-order mark whose first byte is not NUL and whose second byte is NUL is
  // decoded as little-endian UTF-16: "[" then NUL gives unit 0x005B.
  if (!bigEndian && !littleEndian && !(text.size() >= 2 && text[0] != '\0' && text[1] == '\0')) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return ValidUtf8(text);
  }
  if (bigEndian || littleEndian) text.remove_prefix(2);
  std::string out;
  unsigned high = 0;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const unsigned char first = static_cast<unsigned char>(text[i]);
    const unsigned char second = static_cast<unsigned char>(text[i + 1]);
    const unsigned unit = bigEndian ? first << 8 | second : second << 8 | first;
    // A low surrogate after a pending high one combines: D83D then DE00 gives 0x10000 + (0x3D <<
    // 10) + 0x200 = 0x1F600.
    if (unit >= 0xDC00 && unit <= 0xDFFF && high != 0) {
      AppendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
      high = 0;
      continue;
    }
    // A high surrogate not followed by a low one becomes U+FFFD before the current unit is
    // handled.
    if (high != 0) AppendUtf8(out, 0xFFFD);
    high = 0;
    if (unit >= 0xD800 && unit <= 0xDBFF)
      high = unit;
    else
      AppendUtf8(out, unit >= 0xDC00 && unit <= 0xDFFF ? 0xFFFD : unit);
  }
  if (high != 0) AppendUtf8(out, 0xFFFD);
  return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> IniSection(std::string_view text,
                                                            std::string_view section) {
  const std::string utf8 = AsUtf8(text);
  std::vector<std::pair<std::string, std::string>> pairs;
  bool inSection = false;
  for (std::size_t start = 0; start < utf8.size();) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    const std::string_view line = Trimmed(std::string_view(utf8).substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      // Every header decides membership anew, so a section appearing twice is read twice, and a
      // header without "]" leaves the section.
      inSection =
          close != std::string_view::npos && SameName(Trimmed(line.substr(1, close - 1)), section);
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inSection || equals == std::string_view::npos) continue;
    std::string_view value = Trimmed(line.substr(equals + 1));
    // Only a value quoted at both ends loses its quotes. One with only an opening quote keeps it.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    pairs.emplace_back(std::string(Trimmed(line.substr(0, equals))), std::string(value));
  }
  return pairs;
}

std::optional<std::string> IniValue(std::string_view text, std::string_view section,
                                    std::string_view key) {
  std::optional<std::string> found;
  for (auto& [name, value] : IniSection(text, section))
    if (SameName(name, key)) found = std::move(value);
  return found;
}
