/*
 * Turns the rows of --list into one table of headings and cells, then writes that table either as
 * space-aligned text or as CSV. TableOf builds the shared table: fixed columns, one per text kind,
 * one per track up to the most any row has, then the file. The two writers differ only in an extra
 * microseconds column and in how cells are joined. The aligned form measures cells with
 * DisplayWidth, so padding follows terminal columns rather than bytes.
 */
#include "cli/draft_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "draft/draft.h"
#include "draft/subtitle_formats.h"

namespace {

// Rounds half up to whole microseconds. A missing, negative, NaN or over-kMaxMicroseconds value
// gives nothing; the negated range test also catches NaN, since every comparison with NaN is
// false. E.g. 1500.5 gives 1501, and -1 gives nullopt.
std::optional<std::int64_t> Microseconds(std::optional<double> duration) {
  if (!duration || !(*duration >= 0 && *duration <= kMaxMicroseconds)) return std::nullopt;
  return static_cast<std::int64_t>(std::floor(*duration + 0.5));
}

// A code point inside any of these ranges counts two columns; outside all of them it counts one,
// unless IsZeroWidth holds.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
         (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

// DisplayWidth checks this before IsWide, so a code point in these ranges adds nothing even where
// both tests would hold.
bool IsZeroWidth(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F);
}

// A cell of the aligned list is one line.
std::string OneLine(std::string text) {
  // Every control byte, tab and newline included, becomes a space so a row never breaks the
  // alignment. Bytes of 0x80 and above are left alone, so UTF-8 sequences survive.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return text;
}

// One heading and its alignment; `right` marks a column padded on the left.
struct Column {
  std::string heading;
  bool right = false;  // counts and times
};

// Every cell of the list, the header row first, as both forms share them.
struct Table {
  std::vector<Column> columns;
  std::vector<std::vector<std::string>> rows;
};

// Cells are pushed in exactly the order the columns are, so cell c of every row lines up with
// column c. The kinds loop gives as many cells as there are kind columns, since row.kinds has
// kTextKindCount entries.
Table TableOf(const std::vector<DraftListRow>& rows, bool withMicroseconds) {
  std::size_t trackColumns = 0;
  // The widest track count over all rows. A row with fewer tracks is filled out with `none`, e.g.
  // with rows of 3 and 1 tracks the second row gets its one count and then two `none` cells.
  for (const DraftListRow& row : rows) trackColumns = std::max(trackColumns, row.tracks.size());
  Table table;
  table.columns = {{"name"}, {"duration", true}};
  if (withMicroseconds) table.columns.push_back({"microseconds", true});
  table.columns.push_back({"cues", true});
  for (int k = 0; k < kTextKindCount; ++k)
    table.columns.push_back({std::string(TextKindName(static_cast<TextKind>(k))), true});
  for (std::size_t t = 1; t <= trackColumns; ++t)
    table.columns.push_back({"track " + std::to_string(t), true});
  table.columns.push_back({"file"});

  const std::string none = withMicroseconds ? "" : "-";
  for (const DraftListRow& row : rows) {
    std::vector<std::string> cells = {row.name};
    const std::string duration = DurationText(row.durationMicroseconds);
    cells.push_back(duration.empty() ? none : duration);
    if (withMicroseconds) {
      const std::optional<std::int64_t> microseconds = Microseconds(row.durationMicroseconds);
      cells.push_back(microseconds ? std::to_string(*microseconds) : none);
    }
    cells.push_back(std::to_string(row.cues));
    for (const std::size_t count : row.kinds) cells.push_back(std::to_string(count));
    for (std::size_t t = 0; t < trackColumns; ++t)
      cells.push_back(t < row.tracks.size() ? std::to_string(row.tracks[t]) : none);
    cells.push_back(row.file);
    table.rows.push_back(std::move(cells));
  }
  return table;
}

}  // namespace

// Rounds twice: first to whole microseconds, then to milliseconds with +500 before the integer
// division. So 1499 µs gives 1 ms and 1500 µs gives 2 ms. The value is never negative here, so the
// division acts as a floor.
std::string DurationText(std::optional<double> microseconds) {
  const std::optional<std::int64_t> exact = Microseconds(microseconds);
  if (!exact) return {};
  return ClockTime((*exact + 500) / 1000, '.');
}

std::size_t DisplayWidth(std::string_view utf8) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    // Keeps only the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    char32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
    // Lead bytes 0x80 to 0xC1 and above 0xF4 cannot start a sequence, and a sequence cut off by
    // the end of the text is invalid too.
    bool valid = byte < 0x80 || (byte >= 0xC2 && byte <= 0xF4 && i + length <= utf8.size());
    for (std::size_t j = 1; valid && j < length; ++j) {
      const auto next = static_cast<unsigned char>(utf8[i + j]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    // A bad byte counts one column and decoding resumes at the very next byte, so the bytes after
    // a broken sequence are still read.
    if (!valid) {
      ++width;
      ++i;
      continue;
    }
    width += IsZeroWidth(code) ? 0 : IsWide(code) ? 2 : 1;
    i += length;
  }
  return width;
}

std::string AlignedList(const std::vector<DraftListRow>& rows) {
  Table table = TableOf(rows, false);
  // Cells are made single-line before measuring, so the widths match what is written.
  for (auto& cells : table.rows)
    for (std::string& cell : cells) cell = OneLine(std::move(cell));
  std::vector<std::size_t> widths;
  // Widths start from the headings, so no column is narrower than its name, then grow to the
  // widest cell.
  for (const Column& column : table.columns) widths.push_back(DisplayWidth(column.heading));
  for (const auto& cells : table.rows)
    for (std::size_t c = 0; c < cells.size(); ++c)
      widths[c] = std::max(widths[c], DisplayWidth(cells[c]));

  std::string out;
  // Writes one row through an accessor, so the heading row and the data rows share the same
  // padding. Padding goes before right-aligned cells and after left-aligned ones, except in the
  // last column, which gets no trailing blanks. E.g. a width of 5 and the cell "ab" give three
  // spaces.
  const auto line = [&](const auto& cellOf) {
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      const std::string& cell = cellOf(c);
      const bool last = c + 1 == table.columns.size();
      // widths[c] is at least every cell's width in that column, so the subtraction cannot wrap.
      const std::string padding(widths[c] - DisplayWidth(cell), ' ');
      if (c != 0) out += "  ";
      if (table.columns[c].right) out += padding;
      out += cell;
      if (!table.columns[c].right && !last) out += padding;
    }
    out += '\n';
  };
  line([&](std::size_t c) -> const std::string& { return table.columns[c].heading; });
  for (const auto& cells : table.rows)
    line([&](std::size_t c) -> const std::string& { return cells[c]; });
  return out;
}

// Unlike the aligned list, cells keep their control characters. Each cell goes to CsvField as it
// stands, and every row ends in CRLF.
std::string CsvList(const std::vector<DraftListRow>& rows) {
  const Table table = TableOf(rows, true);
  std::string out;
  const auto line = [&](const auto& cellOf) {
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      if (c != 0) out += ',';
      out += CsvField(cellOf(c));
    }
    out += "\r\n";
  };
  line([&](std::size_t c) -> const std::string& { return table.columns[c].heading; });
  for (const auto& cells : table.rows)
    line([&](std::size_t c) -> const std::string& { return cells[c]; });
  return out;
}
