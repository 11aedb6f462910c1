/*
 * Picks a draft's cues for the options and counts them. ChooseCues builds timed cues when the
 * draft has a timeline or a track is named, and untimed texts otherwise, then drops the kinds not
 * chosen. CountCues reruns that choice once for each text track.
 */
#include "output/cue_choice.h"

#include <algorithm>

namespace {

// Removes the cues of kinds not chosen; gives how many went.
std::size_t KeepKinds(std::vector<Cue>& cues, TextKinds kinds) {
  if (kinds.IsAll()) return 0;
  return std::erase_if(cues, [kinds](const Cue& cue) { return !kinds.Has(cue.kind); });
}

}  // namespace

CueChoice ChooseCues(const Draft& draft, const ConversionOptions& options) {
  CueChoice choice;
  choice.timed = HasTimeline(draft) || options.track != 0;
  choice.building = choice.timed ? BuildCues(draft, options.track) : UntimedTexts(draft);
  choice.otherKinds = KeepKinds(choice.building.cues, options.kinds);
  return choice;
}

CueCounts CountCues(const Draft& draft, const ConversionOptions& options) {
  CueCounts counts;
  CueChoice choice = ChooseCues(draft, options);
  counts.warnings = std::move(choice.building.warnings);
  counts.error = std::move(choice.building.error);
  // An error, such as a missing track, returns with every count zero and no per-track list.
  if (!counts.error.empty()) return counts;
  counts.cues = choice.building.cues.size();
  for (const Cue& cue : choice.building.cues) ++counts.kinds[static_cast<std::size_t>(cue.kind)];
  // Each track as --track N gives it; its warnings are those already given.
  ConversionOptions oneTrack = options;
  // Tracks are numbered from 1, since track 0 means every track.
  for (std::size_t t = 1; t <= draft.textTracks.size(); ++t) {
    oneTrack.track = static_cast<int>(t);
    counts.tracks.push_back(ChooseCues(draft, oneTrack).building.cues.size());
  }
  return counts;
}
