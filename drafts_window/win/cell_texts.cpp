/*
 * Turns the rows of the two lists into the wide strings their cells show. Texts from the core
 * model are widened with Wide, while states and kinds come from the string table through LoadText.
 * Column numbers arrive as plain ints from the list view and are matched against ProjectColumn's
 * order or the preview's fixed order.
 */
#include "drafts_window/win/cell_texts.h"

#include "drafts_window/win/resource_ids.h"
#include "drafts_window/win/texts.h"
#include "drafts_window/win/wide_text.h"

namespace {

// A cell shows one line: the lines of a subtitle are joined by a slash.
std::wstring OneLine(const std::string& text) {
  std::wstring line = Wide(text);
  // Stepping past the three inserted characters starts the next search after the replacement. For
  // example, "Hi\nthere" becomes "Hi / there", and the search resumes at index 5.
  for (std::size_t at = 0; (at = line.find(L'\n', at)) != std::wstring::npos; at += 3) {
    line.replace(at, 1, L" / ");
  }
  return line;
}

std::wstring KindText(TextKind kind) {
  switch (kind) {
    case TextKind::kSubtitle:
      return LoadText(IDS_KIND_SUBTITLE);
    case TextKind::kText:
      return LoadText(IDS_KIND_TEXT);
    case TextKind::kLyrics:
      return LoadText(IDS_KIND_LYRIC);
    case TextKind::kOther:
      // Breaking out here lets kOther and any value outside the enum share the fallback text
      // below.
      break;
  }
  return LoadText(IDS_KIND_OTHER);
}

}  // namespace

std::wstring StateText(ProjectState state) {
  switch (state) {
    case ProjectState::kReading:
      return LoadText(IDS_STATE_READING);
    case ProjectState::kReadable:
      return LoadText(IDS_STATE_READABLE);
    case ProjectState::kEncrypted:
      return LoadText(IDS_STATE_ENCRYPTED);
    case ProjectState::kBeingSaved:
      return LoadText(IDS_STATE_BEING_SAVED);
    case ProjectState::kUnreadable:
      break;
  }
  return LoadText(IDS_STATE_UNREADABLE);
}

std::wstring ProjectCellText(const ProjectRow& row, int column, std::int64_t utcOffsetSeconds) {
  // A column number outside ProjectColumn's range reaches no case and gives an empty text.
  switch (static_cast<ProjectColumn>(column)) {
    case ProjectColumn::kName:
      return Wide(row.project.name);
    case ProjectColumn::kDuration:
      return Wide(DurationText(row.project.durationMicroseconds));
    case ProjectColumn::kModified:
      return Wide(ModifiedText(row.project.modifiedSeconds, utcOffsetSeconds));
    case ProjectColumn::kSubtitles:
      return Wide(SubtitlesText(row.count));
    case ProjectColumn::kState:
      return StateText(row.count.state);
  }
  return {};
}

std::wstring PreviewCellText(const PreviewRow& row, int column) {
  switch (column) {
    case 0:
      return std::to_wstring(row.number);
    case 1:
      return Wide(row.start);
    case 2:
      return Wide(row.end);
    case 3:
      return OneLine(row.text);
    case 4:
      return KindText(row.kind);
  }
  return {};
}
