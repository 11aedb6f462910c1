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

// One cue for every segment of the chosen text tracks (all of them for track 0, else the N-th of
// the main timeline) whose material_id names a text entry or text template with a non-empty clean
// text, sorted by start; ties keep track order. Segments that name neither, or whose times are
// missing, negative or absurd, are left out with a warning.
//
// With all tracks chosen, the compound clips that the main timeline places give their cues too
// (those of all their text tracks and of the clips they place in turn): a clip's time t shows at
// start + (t - source start) / speed of the segment that places it, so a cue's length shrinks
// by the speed as the video's does; a cue is cut to the part of the clip that the segment shows
// (its source_timerange; without one, from the clip's start for the segment's duration at its
// speed), and gives nothing when nothing of it is left. A speed that is missing or not positive
// is 1. A track number counts the main timeline's text tracks only: a compound clip has tracks
// of its own, and the number of a track would mean nothing across clips.
CueBuilding BuildCues(const Draft& draft, int track);

// Each placing of a compound clip repeats its cues, and clips in clips multiply them: a few
// kilobytes of draft could ask for more cues than memory holds. Clips place at most this many
// cues in all, those placed in the timelines of other clips included (far more than any real
// video has); the rest are left out with a warning.
inline constexpr std::size_t kMaxClipCues = 100000;

// Whether the draft has times for its subtitles: a text track of its own, or one in a compound clip
// that it places.
bool HasTimeline(const Draft& draft);

// The clean texts of `materials.texts` in array order, empty ones left out: the subtitles of a
// draft without text tracks.
CueBuilding UntimedTexts(const Draft& draft);
