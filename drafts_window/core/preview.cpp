#include "drafts_window/core/preview.h"

#include <cstdio>

#include "draft/cues.h"

namespace {

std::string TimeText(std::int64_t milliseconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld",
                static_cast<long long>(milliseconds / 3'600'000),
                static_cast<long long>(milliseconds / 60'000 % 60),
                static_cast<long long>(milliseconds / 1000 % 60),
                static_cast<long long>(milliseconds % 1000));
  return text;
}

}  // namespace

std::size_t TrackCount(const Draft& draft) { return draft.textTracks.size(); }

std::vector<PreviewRow> PreviewRows(const Draft& draft, int track, KindChoice kind) {
  // Until the draft's entries carry their kind, every entry passes the kind choice.
  (void)kind;
  const bool timed = HasTimeline(draft) || track != 0;
  const CueBuilding building = timed ? BuildCues(draft, track) : UntimedTexts(draft);
  std::vector<PreviewRow> rows;
  rows.reserve(building.cues.size());
  for (const Cue& cue : building.cues) {
    PreviewRow row;
    row.number = rows.size() + 1;
    if (timed) {
      row.start = TimeText(cue.start);
      row.end = TimeText(cue.end);
    }
    row.text = cue.text;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string PreviewText(const std::vector<PreviewRow>& rows) {
  std::string text;
  for (const PreviewRow& row : rows) {
    if (!text.empty()) text += "\r\n";
    for (const char c : row.text) {
      if (c == '\n') text += '\r';
      text += c;
    }
  }
  return text;
}
