#include "draft/cues.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "draft/content_text.h"

namespace {

// Longer than any real timeline (about eleven years): a time beyond it is a broken number.
constexpr double kMaxMicroseconds = 100000.0 * 3600 * 1000000;

// The text's lines joined by "\n", without the empty ones: an empty line would end a cue.
std::string CueLines(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (line.find_first_not_of(" \t") != std::string_view::npos) {
      if (!out.empty()) out += '\n';
      out += line;
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
  }
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  out += text;
  out += '"';
  return out;
}

std::string_view TimeProblem(const std::optional<double>& time) {
  if (!time) return "missing";
  if (!(std::fabs(*time) <= kMaxMicroseconds)) return "absurd";
  if (*time < 0) return "negative";
  return {};
}

std::int64_t Milliseconds(double microseconds) {
  return static_cast<std::int64_t>(std::floor(microseconds / 1000 + 0.5));
}

}  // namespace

CueBuilding BuildCues(const Draft& draft, int track) {
  CueBuilding building;
  const int trackCount = static_cast<int>(draft.textTracks.size());
  if (track > trackCount) {
    building.error = "has " + std::to_string(trackCount) + " text track" +
                     (trackCount == 1 ? "" : "s") + ", not a track " + std::to_string(track);
    return building;
  }
  // Entry ids to entries; where an id is given twice, the first entry counts.
  std::unordered_map<std::string_view, std::size_t> entries;
  for (std::size_t i = 0; i < draft.texts.size(); ++i) entries.emplace(draft.texts[i].id, i);
  std::vector<std::optional<std::string>> texts(draft.texts.size());

  for (int t = track == 0 ? 0 : track - 1; t < (track == 0 ? trackCount : track); ++t) {
    const std::vector<Segment>& segments = draft.textTracks[static_cast<std::size_t>(t)].segments;
    for (std::size_t s = 0; s < segments.size(); ++s) {
      const Segment& segment = segments[s];
      const std::string where =
          "segment " + std::to_string(s + 1) + " of text track " + std::to_string(t + 1);
      const auto entry = entries.find(segment.materialId);
      if (segment.materialId.empty() || entry == entries.end()) {
        building.warnings.push_back(where + " names no text entry (material_id " +
                                    Quoted(segment.materialId) + "); left out");
        continue;
      }
      const std::string_view startProblem = TimeProblem(segment.start);
      const std::string_view durationProblem = TimeProblem(segment.duration);
      if (!startProblem.empty() || !durationProblem.empty()) {
        building.warnings.push_back(
            where + " has " + (startProblem.empty() ? "" : std::string(startProblem) + " start") +
            (!startProblem.empty() && !durationProblem.empty() ? " and " : "") +
            (durationProblem.empty() ? "" : std::string(durationProblem) + " duration") +
            "; left out");
        continue;
      }
      std::optional<std::string>& text = texts[entry->second];
      if (!text) {
        const TextEntry& source = draft.texts[entry->second];
        if (source.content.kind == ContentValue::Kind::kMissing)
          building.warnings.push_back("text entry " + std::to_string(entry->second + 1) +
                                      " has no content");
        text = CueLines(source.text);
      }
      if (text->empty()) continue;
      building.cues.push_back(Cue{Milliseconds(*segment.start),
                                  Milliseconds(*segment.start + *segment.duration), *text,
                                  draft.texts[entry->second].kind});
    }
  }
  std::stable_sort(building.cues.begin(), building.cues.end(),
                   [](const Cue& a, const Cue& b) { return a.start < b.start; });
  return building;
}

CueBuilding UntimedTexts(const Draft& draft) {
  CueBuilding building;
  for (std::size_t i = 0; i < draft.texts.size(); ++i) {
    const TextEntry& entry = draft.texts[i];
    if (entry.content.kind == ContentValue::Kind::kMissing)
      building.warnings.push_back("text entry " + std::to_string(i + 1) + " has no content");
    std::string text = CueLines(entry.text);
    if (!text.empty()) building.cues.push_back(Cue{0, 0, std::move(text), entry.kind});
  }
  return building;
}
