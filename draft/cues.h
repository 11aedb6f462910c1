#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draft/draft.h"

// One timed subtitle; times in milliseconds. Its text has its lines separated by "\n" and no
// empty line.
struct Cue {
  std::int64_t start = 0;
  std::int64_t end = 0;
  std::string text;
  TextKind kind = TextKind::kOther;  // the kind of its text entry
};

// Cues, or why there are none; warnings name what was left out, each a sentence of its own.
struct CueBuilding {
  std::vector<Cue> cues;
  std::vector<std::string> warnings;
  std::string error;
};

// One cue for every segment of the chosen text tracks (all of them for track 0, else the N-th)
// whose material_id names a text entry with a non-empty clean text, sorted by start; ties keep
// track order. Segments that name no entry, or whose times are missing, negative or absurd, are
// left out with a warning.
CueBuilding BuildCues(const Draft& draft, int track);

// The clean texts of `materials.texts` in array order, empty ones left out: the subtitles of a
// draft without text tracks.
CueBuilding UntimedTexts(const Draft& draft);
