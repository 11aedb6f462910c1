#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "draft/draft.h"
#include "draft/text_kind.h"

// The preview list's model: the cues of one project's draft for a track and kind choice, as the
// command line's --track and --kind choose them.

enum class KindChoice { kAll, kSubtitles, kTexts, kLyrics };

// The kinds that a choice keeps, for the preview and the export alike.
TextKinds KindsOf(KindChoice choice);

struct PreviewRow {
  std::size_t number = 0;  // from 1
  std::string start;       // "hh:mm:ss.mmm"; empty for a draft without text tracks
  std::string end;
  std::string text;                  // UTF-8, lines separated by "\n"
  TextKind kind = TextKind::kOther;  // of the cue's text entry
};

// The track choice offers "All tracks" (0) and then each of these (1..N).
std::size_t TrackCount(const Draft& draft);

// The rows for track 0 (every text track) or N (the N-th), and a kind: the cues that an export
// with the same choices writes.
std::vector<PreviewRow> PreviewRows(const Draft& draft, int track, KindChoice kind);

// The rows' texts, one cue a line, for the clipboard (UTF-8, CRLF between lines).
std::string PreviewText(const std::vector<PreviewRow>& rows);
