/*
 * Builds the timed cues of a draft from its text tracks and, when all tracks are chosen, from the
 * compound clips it places. Each clip's own timeline is cut and rescaled to the segment that shows
 * it. Timeline walks tracks and clips recursively, appending spans in microseconds to one vector
 * and problems to the caller's warnings, which it holds by reference. BuildCues checks the track
 * number, then rounds the spans to milliseconds and sorts them by start. UntimedTexts serves
 * drafts without tracks, giving each text entry's lines at time zero.
 */
#include "draft/cues.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "draft/segment_texts.h"

namespace {

// A cue on the timeline of the draft that holds it, in microseconds.
struct Span {
  double start = 0;
  double end = 0;
  std::string text;
  TextKind kind = TextKind::kOther;
};

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  out += text;
  out += '"';
  return out;
}

// fabs makes a large negative value absurd before the negative test runs, and the negated test
// also makes NaN absurd. So -1 is negative, while -1e30 and NaN are absurd. An empty view means
// the time is fine.
std::string_view TimeProblem(const std::optional<double>& time) {
  if (!time) return "missing";
  if (!(std::fabs(*time) <= kMaxMicroseconds)) return "absurd";
  if (*time < 0) return "negative";
  return {};
}

// "missing start and negative duration", or nothing when both times are fine.
std::string TimesProblem(const std::optional<double>& start, const std::optional<double>& duration,
                         std::string_view what = "") {
  const std::string_view startProblem = TimeProblem(start);
  const std::string_view durationProblem = TimeProblem(duration);
  if (startProblem.empty() && durationProblem.empty()) return {};
  std::string out;
  // `what` goes before each word, e.g. a missing start and negative duration with "source " read
  // "missing source start and negative source duration".
  if (!startProblem.empty()) out = std::string(startProblem) + " " + std::string(what) + "start";
  if (!startProblem.empty() && !durationProblem.empty()) out += " and ";
  if (!durationProblem.empty())
    out += std::string(durationProblem) + " " + std::string(what) + "duration";
  return out;
}

// Rounds half up: 1499.9 µs gives 1 ms, and 1500 µs gives 2 ms.
std::int64_t Milliseconds(double microseconds) {
  return static_cast<std::int64_t>(std::floor(microseconds / 1000 + 0.5));
}

// The spans of one draft's timeline: those of its chosen text tracks, and with all tracks chosen
// those of the compound clips it places. `where` names the draft in warnings: empty for the main
// one.
class Timeline {
 public:
  // The warnings vector must outlive the Timeline. placed_ and full_ persist across the recursive
  // Collect calls made for clips, so the clip-cue limit applies across all depths.
  explicit Timeline(std::vector<std::string>& warnings) : warnings_(warnings) {}

  void Collect(const Draft& draft, int track, const std::string& where, std::vector<Span>& spans) {
    SegmentTexts texts(draft, where, warnings_);
    const int trackCount = static_cast<int>(draft.textTracks.size());
    // Track 0 means every track; track N means index N-1 only. N must not exceed the track count,
    // which BuildCues checks; nested clips always get 0.
    for (int t = track == 0 ? 0 : track - 1; t < (track == 0 ? trackCount : track); ++t)
      CollectTrack(draft.textTracks[static_cast<std::size_t>(t)], t, texts, where, spans);
    if (track == 0) CollectClips(draft, where, spans);
  }

 private:
  void CollectTrack(const TextTrack& track, int t, SegmentTexts& texts, const std::string& where,
                    std::vector<Span>& spans) {
    for (std::size_t s = 0; s < track.segments.size(); ++s) {
      const Segment& segment = track.segments[s];
      // Named only for a warning.
      const auto segmentName = [&] {
        return where + "segment " + std::to_string(s + 1) + " of text track " +
               std::to_string(t + 1);
      };
      // A segment naming no known entry, or with bad times, is warned about and skipped. An entry
      // with no lines is skipped without a warning.
      if (!texts.Names(segment.materialId)) {
        warnings_.push_back(segmentName() + " names no text entry (material_id " +
                            Quoted(segment.materialId) + "); left out");
        continue;
      }
      if (const std::string problem = TimesProblem(segment.start, segment.duration);
          !problem.empty()) {
        warnings_.push_back(segmentName() + " has " + problem + "; left out");
        continue;
      }
      const SegmentText* text = texts.TextOf(segment.materialId);
      if (text->lines.empty()) continue;
      spans.push_back(
          Span{*segment.start, *segment.start + *segment.duration, text->lines, text->kind});
    }
  }

  // A clip's own spans are made once, however often it is placed.
  void CollectClips(const Draft& draft, const std::string& where, std::vector<Span>& spans) {
    if (draft.clipUses.empty()) return;
    // emplace keeps the first index for an id, so a later clip with the same id is never used.
    std::unordered_map<std::string_view, std::size_t> clips;  // the first clip of an id counts
    for (std::size_t i = 0; i < draft.clips.size(); ++i) clips.emplace(draft.clips[i].id, i);
    // One slot per clip, filled on first use. An engaged but empty vector also marks a clip as
    // handled, so a too-deep clip warns only once.
    std::vector<std::optional<std::vector<Span>>> inner(draft.clips.size());
    for (const ClipUse& use : draft.clipUses) {
      const auto found = clips.find(use.clipId);
      if (found == clips.end()) continue;
      const CompoundClip& clip = draft.clips[found->second];
      const std::string clipName = where + "compound clip " + Quoted(clip.id);
      std::optional<std::vector<Span>>& clipSpans = inner[found->second];
      if (!clipSpans) {
        clipSpans.emplace();
        if (clip.tooDeep)
          warnings_.push_back(clipName + " is nested in more than " +
                              std::to_string(kMaxClipDepth) +
                              " compound clips; its subtitles are left out");
        else
          Collect(clip.draft, 0, clipName + ": ", *clipSpans);
      }
      Place(use, *clipSpans, clipName, spans);
    }
  }

  // The part of the clip's timeline that the use shows, at the use's time and speed: a span is cut
  // to that part, and one that keeps no time of it gives nothing.
  void Place(const ClipUse& use, const std::vector<Span>& clipSpans, const std::string& clipName,
             std::vector<Span>& spans) {
    const std::string useName = "a segment placing " + clipName;
    if (const std::string problem = TimesProblem(use.start, use.duration); !problem.empty()) {
      warnings_.push_back(useName + " has " + problem + "; left out");
      return;
    }
    // A missing, zero, negative or non-finite speed falls back to 1.
    const double speed = use.speed && *use.speed > 0 && std::isfinite(*use.speed) ? *use.speed : 1;
    const double from = use.sourceStart.value_or(0);
    const std::optional<double> length =
        use.sourceDuration ? use.sourceDuration : std::optional<double>(*use.duration * speed);
    if (const std::string problem = TimesProblem(from, length, "source "); !problem.empty()) {
      warnings_.push_back(useName + " has " + problem + "; left out");
      return;
    }
    const double to = from + *length;
    bool beyond = false;
    for (const Span& span : clipSpans) {
      // Each span is cut to the shown part of the clip. One that misses it, or only touches it, is
      // left out.
      const double start = std::max(span.start, from);
      const double end = std::min(span.end, to);
      if (!(start < end)) continue;
      // Maps clip time to draft time: subtract `from`, divide by speed, add the use's start. E.g.
      // with from 1 s, speed 2 and a start of 10 s, a span at 3–5 s lands at 11–12 s.
      const Span placed{*use.start + (start - from) / speed, *use.start + (end - from) / speed,
                        span.text, span.kind};
      // The negated test also drops a NaN end.
      if (!(placed.end <= kMaxMicroseconds)) {
        beyond = true;
        continue;
      }
      // The count covers every clip and depth, and the warning is given once. Once the limit is
      // reached, each later Place returns at the first span it would have placed.
      if (placed_ == kMaxClipCues) {
        if (!full_)
          warnings_.push_back("compound clips give more than " + std::to_string(kMaxClipCues) +
                              " subtitles; the rest are left out");
        full_ = true;
        // Returning here also skips the absurd-times warning for this use.
        return;
      }
      spans.push_back(placed);
      ++placed_;
    }
    if (beyond) warnings_.push_back(useName + " puts subtitles at absurd times; they are left out");
  }

  std::vector<std::string>& warnings_;
  std::size_t placed_ = 0;  // spans placed from clips, at every depth
  bool full_ = false;
};

}  // namespace

// Follows what Collect can give: a draft has a timeline if it has its own tracks or places a clip,
// not too deep, that has one. Like CollectClips, it uses the first clip of an id. Whether any
// segment actually yields a cue is not checked.
bool HasTimeline(const Draft& draft) {
  if (!draft.textTracks.empty()) return true;
  for (const ClipUse& use : draft.clipUses) {
    const auto clip = std::find_if(draft.clips.begin(), draft.clips.end(),
                                   [&](const CompoundClip& c) { return c.id == use.clipId; });
    if (clip != draft.clips.end() && !clip->tooDeep && HasTimeline(clip->draft)) return true;
  }
  return false;
}

CueBuilding BuildCues(const Draft& draft, int track) {
  CueBuilding building;
  const int trackCount = static_cast<int>(draft.textTracks.size());
  // Track 0, meaning all tracks, always passes. A larger number gives an error and no cues, e.g. 2
  // tracks and track 3 give "has 2 text tracks, not a track 3".
  if (track > trackCount) {
    building.error = "has " + std::to_string(trackCount) + " text track" +
                     (trackCount == 1 ? "" : "s") + ", not a track " + std::to_string(track);
    return building;
  }
  std::vector<Span> spans;
  Timeline(building.warnings).Collect(draft, track, "", spans);
  building.cues.reserve(spans.size());
  for (Span& span : spans)
    building.cues.push_back(
        Cue{Milliseconds(span.start), Milliseconds(span.end), std::move(span.text), span.kind});
  // stable_sort keeps equal starts in collection order: the tracks in turn, each followed by the
  // clip spans of that draft.
  std::stable_sort(building.cues.begin(), building.cues.end(),
                   [](const Cue& a, const Cue& b) { return a.start < b.start; });
  return building;
}

CueBuilding UntimedTexts(const Draft& draft) {
  CueBuilding building;
  for (std::size_t i = 0; i < draft.texts.size(); ++i) {
    const TextEntry& entry = draft.texts[i];
    // Missing content is only warned about; the entry still goes through CueLines, and only an
    // empty result is left out. Every cue runs from 0 to 0.
    if (entry.content.kind == ContentValue::Kind::kMissing)
      building.warnings.push_back("text entry " + std::to_string(i + 1) + " has no content");
    std::string text = CueLines(entry.text);
    if (!text.empty()) building.cues.push_back(Cue{0, 0, std::move(text), entry.kind});
  }
  return building;
}
