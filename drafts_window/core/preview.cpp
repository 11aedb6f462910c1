/*
 * Builds the preview list by running the export's ChooseCues with the same track and kind options,
 * then numbering and formatting each cue. PreviewText joins the rows' texts for the clipboard.
 */
#include "drafts_window/core/preview.h"

#include <cstdio>

#include "output/cue_choice.h"

namespace {

std::string TimeText(std::int64_t milliseconds) {
  char text[32];
  // Hours do not wrap: 3,723,004 ms prints as 01:02:03.004.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld",
                static_cast<long long>(milliseconds / 3'600'000),
                static_cast<long long>(milliseconds / 60'000 % 60),
                static_cast<long long>(milliseconds / 1000 % 60),
                static_cast<long long>(milliseconds % 1000));
  return text;
}

}  // namespace

TextKinds KindsOf(KindChoice choice) {
  TextKinds kinds = TextKinds::None();
  switch (choice) {
    case KindChoice::kAll:
      // kAll returns a default TextKinds rather than filling an empty set the way the other
      // choices do.
      return TextKinds();
    case KindChoice::kSubtitles:
      kinds.Add(TextKind::kSubtitle);
      break;
    case KindChoice::kTexts:
      kinds.Add(TextKind::kText);
      break;
    case KindChoice::kLyrics:
      kinds.Add(TextKind::kLyrics);
      break;
  }
  return kinds;
}

std::size_t TrackCount(const Draft& draft) { return draft.textTracks.size(); }

std::vector<PreviewRow> PreviewRows(const Draft& draft, int track, KindChoice kind) {
  ConversionOptions options;
  options.track = track;
  options.kinds = KindsOf(kind);
  const CueChoice choice = ChooseCues(draft, options);
  std::vector<PreviewRow> rows;
  rows.reserve(choice.building.cues.size());
  for (const Cue& cue : choice.building.cues) {
    PreviewRow row;
    // The row being built is numbered one past those already added.
    row.number = rows.size() + 1;
    // Untimed choices leave start and end empty.
    if (choice.timed) {
      row.start = TimeText(cue.start);
      row.end = TimeText(cue.end);
    }
    row.text = cue.text;
    row.kind = cue.kind;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string PreviewText(const std::vector<PreviewRow>& rows) {
  std::string text;
  for (const PreviewRow& row : rows) {
    if (!text.empty()) text += "\r\n";
    for (const char c : row.text) {
      // Each "\n" inside a cue becomes "\r\n", matching the CRLF placed between rows.
      if (c == '\n') text += '\r';
      text += c;
    }
  }
  return text;
}
