/*
 * Supplies the project list's filtering, sorting and cell texts. Names and filters are decoded
 * from UTF-8 and folded to one case and width, so a filter matches as a substring regardless of
 * case or full-width forms. VisibleRows filters first and then stable-sorts the kept indices by
 * the chosen column. The text helpers give empty text for unknown values.
 */
#include "drafts_window/core/project_list.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// The next code point of a UTF-8 text (U+FFFD for a byte out of place).
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(text[at++]);
  // The lead byte sets how many continuation bytes follow: 0xE3 gives 2. A stray continuation byte
  // from 0x80 to 0xBF gives -1.
  int length = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (length < 0) return 0xFFFD;
  // 0x3F >> length keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for two-, three- and
  // four-byte sequences.
  char32_t code = length == 0 ? lead : lead & (0x3F >> length);
  for (; length > 0; --length) {
    // A truncated or broken sequence yields U+FFFD and leaves at on the offending byte, so that
    // byte is decoded next.
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return 0xFFFD;
    code = code << 6 | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return code;
}

// One case (and width) for the scripts whose names people type in either.
char32_t Folded(char32_t c) {
  // Full-width ASCII is mapped to ASCII first, so U+FF21 becomes 'A' and then 'a'.
  if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;  // full-width forms of ASCII
  if (c == 0x3000) return U' ';
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9) ||
      (c >= 0x410 && c <= 0x42F))
    return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c == 0x178) return 0xFF;
  const bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  // In these Latin Extended-A ranges capitals and small letters alternate: the first ranges put
  // capitals on even code points, the later ones on odd, so U+0139 gives U+013A.
  if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1)) return c + 1;
  return c;
}

std::u32string FoldedText(std::string_view text) {
  std::u32string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) folded.push_back(Folded(NextCodePoint(text, at)));
  return folded;
}

// A column's value of a row for sorting; empty when not known.
std::optional<std::int64_t> SortValue(const ProjectRow& row, ProjectColumn column) {
  switch (column) {
    case ProjectColumn::kDuration:
      return row.project.durationMicroseconds;
    case ProjectColumn::kModified:
      return row.project.modifiedSeconds;
    case ProjectColumn::kSubtitles:
      if (row.count.subtitles) return static_cast<std::int64_t>(*row.count.subtitles);
      return std::nullopt;
    case ProjectColumn::kState:
      return static_cast<std::int64_t>(row.count.state);
    case ProjectColumn::kName:
      break;
  }
  return std::nullopt;
}

}  // namespace

bool NameMatches(std::string_view name, std::string_view filter) {
  return FoldedText(name).find(FoldedText(filter)) != std::u32string::npos;
}

std::vector<std::size_t> VisibleRows(const std::vector<ProjectRow>& rows, const ListOrder& order) {
  const std::u32string filter = FoldedText(order.filter);
  std::vector<std::u32string> names;
  names.reserve(rows.size());
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    names.push_back(FoldedText(rows[i].project.name));
    // Each name is folded once here rather than in every comparison of the sort.
    if (names.back().find(filter) != std::u32string::npos) shown.push_back(i);
  }
  const auto byName = [&](std::size_t a, std::size_t b) { return names[a] < names[b]; };
  std::ranges::stable_sort(shown, [&](std::size_t a, std::size_t b) {
    if (order.column == ProjectColumn::kName) return order.ascending ? byName(a, b) : byName(b, a);
    const std::optional<std::int64_t> x = SortValue(rows[a], order.column);
    const std::optional<std::int64_t> y = SortValue(rows[b], order.column);
    // Rows with both values known and different sort by value. A row with a value goes before one
    // without, in either direction, and ties fall back to ascending name.
    if (x && y && *x != *y) return order.ascending ? *x < *y : *x > *y;
    if (x.has_value() != y.has_value()) return x.has_value();
    return byName(a, b);
  });
  return shown;
}

std::string DurationText(std::optional<std::int64_t> microseconds) {
  if (!microseconds || *microseconds < 0) return {};
  // Rounded to the nearest second: 59,500,000 gives 60 s, printed 1:00. From an hour on, hours
  // appear, so 3,661 s prints 1:01:01.
  const std::int64_t seconds = (*microseconds + 500'000) / 1'000'000;
  char text[32];
  if (seconds < 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
  else
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

std::string ModifiedText(std::optional<std::int64_t> seconds, std::int64_t utcOffsetSeconds) {
  using namespace std::chrono;
  if (!seconds) return {};
  // The caller's offset is added before splitting, so 0 with an offset of 3,600 prints 1970-01-01
  // 01:00.
  const sys_seconds local{std::chrono::seconds(*seconds + utcOffsetSeconds)};
  const sys_days day = floor<days>(local);
  const year_month_day date(day);
  const hh_mm_ss time(local - day);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
  return text;
}

std::string SubtitlesText(const ProjectCount& count) {
  return count.subtitles ? std::to_string(*count.subtitles) : std::string();
}
