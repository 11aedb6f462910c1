#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "draft/cues.h"
#include "output/conversion_options.h"

// The cues of a draft that the options choose: those of the chosen track and kinds, in time
// order. A draft without text tracks gives its texts untimed (every track chosen) or an error (one
// chosen).
struct CueChoice {
  CueBuilding building;
  bool timed = false;
  std::size_t otherKinds = 0;  // cues left out for their kind alone
};

CueChoice ChooseCues(const Draft& draft, const ConversionOptions& options);

// What a draft gives with the options, counted, for a list of drafts: the cues that the options
// choose, those of each kind among them, and those that each text track alone gives with the
// kinds chosen.
struct CueCounts {
  std::size_t cues = 0;
  std::array<std::size_t, kTextKindCount> kinds{};
  std::vector<std::size_t> tracks;  // empty for a draft without text tracks
  std::vector<std::string> warnings;
  std::string error;  // the track chosen is not there
};

CueCounts CountCues(const Draft& draft, const ConversionOptions& options);
