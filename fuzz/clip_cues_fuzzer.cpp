// The cues of drafts with text templates, compound clips and several tracks, against a model of
// their rules written here. The input's bytes choose a draft: text entries, templates whose
// resources name entries (or nothing), compound clips holding drafts of their own (nested up to
// two levels past the deepest that is read), and tracks of several types whose segments name
// entries, templates or clips, with or without times, source ranges and speeds. The draft is
// written as JSON, its members in an order the bytes choose, read by the draft reader, and its cues
// held against the model's:
// - a text track's segment with a start and a duration, both between 0 and any real length,
//   shows the lines (those not blank) of the entry its material_id names (the first of that id),
//   or else of the entries that the template of that id names, one cue of all their lines;
// - a segment of any track names a compound clip (an entry of materials.drafts of type
//   "combination", the first of its id) by its material_id, or else by the first of its
//   extra_material_refs that names one; with valid times, the clip's cues, each cut to the part
//   [source start, source start + source duration) of the clip's timeline, show at
//   start + (t - source start) / speed; a source start defaults to 0, a source duration to
//   duration * speed, a speed that is missing or not positive to 1;
// - clips deeper than the deepest that is read give nothing; a track number gives the main
//   timeline's N-th text track alone.
// Times are whole microseconds below 2^30 and speeds powers of two, so that every time is exact
// in a double whichever way it is worked out; the model rounds to milliseconds as the cues do.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "draft/cues.h"
#include "draft/draft_reader.h"
#include "fuzz/fuzz_support.h"

namespace {

// The model's own draft.
struct MText {
  std::string id;
  std::optional<std::string> content;  // a plain text; none: the member is missing
  std::string type;
};

struct MTemplate {
  std::string id;
  std::vector<std::optional<std::string>> textIds;  // none: the resource has no text_material_id
};

struct MSegment {
  std::string materialId;
  std::optional<std::int64_t> start, duration;
  bool hasSource = false;
  std::optional<std::int64_t> sourceStart, sourceDuration;
  std::optional<double> speed;
  std::vector<std::string> refs;
};

struct MTrack {
  std::string type;
  std::vector<MSegment> segments;
  bool typeLast = false;
};

struct MClip;

struct MDraft {
  std::vector<MText> texts;
  std::vector<MTemplate> templates;
  std::vector<MClip> clips;
  std::vector<MTrack> tracks;
  bool tracksFirst = false;
};

struct MClip {
  std::string id;
  std::string type;
  MDraft draft;
  bool draftFirst = false;
};

// One cue as the model gives it: times in microseconds.
struct MCue {
  double start, end;
  std::string text;
  TextKind kind;
};

// ---- Generation -----------------------------------------------------------------------------

constexpr int kMaxModelDepth = static_cast<int>(kMaxClipDepth) + 2;

class Generator {
 public:
  explicit Generator(FuzzedDataProvider& in) : in_(in) {}

  MDraft Draft(int depth) {
    MDraft draft;
    draft.tracksFirst = in_.ConsumeBool();
    const int texts = in_.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < texts; ++i) draft.texts.push_back(Text());
    const int templates = in_.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < templates; ++i) draft.templates.push_back(Template());
    const int clips = depth < kMaxModelDepth ? in_.ConsumeIntegralInRange(0, 2) : 0;
    for (int i = 0; i < clips && clipBudget_ > 0; ++i) {
      --clipBudget_;
      MClip clip;
      clip.id = Pick({"c0", "c1", "c2"});
      clip.type = in_.ConsumeIntegralInRange(0, 7) == 0 ? "other" : "combination";
      clip.draftFirst = in_.ConsumeBool();
      clip.draft = Draft(depth + 1);
      draft.clips.push_back(std::move(clip));
    }
    const int tracks = in_.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < tracks; ++i) draft.tracks.push_back(Track());
    return draft;
  }

 private:
  std::string Pick(std::initializer_list<const char*> choices) {
    const std::size_t i = in_.ConsumeIntegralInRange<std::size_t>(0, choices.size() - 1);
    return *(choices.begin() + i);
  }

  MText Text() {
    MText text;
    text.id = Pick({"t0", "t1", "t2", "t3", "t4"});
    text.type = Pick({"subtitle", "text", "lyrics", "other"});
    if (in_.ConsumeIntegralInRange(0, 9) != 0) {
      std::string content;
      const int length = in_.ConsumeIntegralInRange(0, 6);
      for (int i = 0; i < length; ++i) content += Pick({"a", "b", "c", " ", "\n", "\r\n"});
      text.content = content;
    }
    return text;
  }

  MTemplate Template() {
    MTemplate tpl;
    tpl.id = Pick({"p0", "p1", "p2", "t0"});
    const int resources = in_.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < resources; ++i) {
      if (in_.ConsumeIntegralInRange(0, 5) == 0)
        tpl.textIds.push_back(std::nullopt);
      else
        tpl.textIds.push_back(Pick({"t0", "t1", "t2", "t3", "t4", "x", ""}));
    }
    return tpl;
  }

  std::optional<std::int64_t> Time() {
    switch (in_.ConsumeIntegralInRange(0, 9)) {
      case 0:
        return std::nullopt;
      case 1:
        return -in_.ConsumeIntegralInRange<std::int64_t>(1, 1000000);
      case 2:
        return in_.ConsumeIntegralInRange<std::int64_t>(0, (std::int64_t{1} << 30) - 1);
      default:
        return in_.ConsumeIntegralInRange<std::int64_t>(0, 40) * 250000;
    }
  }

  MSegment Segment() {
    MSegment segment;
    segment.materialId = Pick({"t0", "t1", "t2", "p0", "p1", "t0", "c0", "c1", "c2", "v", ""});
    segment.start = Time();
    segment.duration = Time();
    segment.hasSource = in_.ConsumeBool();
    if (segment.hasSource) {
      segment.sourceStart = Time();
      segment.sourceDuration = Time();
    }
    const int speed = in_.ConsumeIntegralInRange(0, 7);
    if (speed != 0) {
      constexpr double kSpeeds[] = {0, -1, 0.5, 1, 2, 4, 0.25};
      segment.speed = kSpeeds[speed - 1];
    }
    const int refs = in_.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < refs; ++i) segment.refs.push_back(Pick({"c0", "c1", "c2", "t1", "s"}));
    return segment;
  }

  MTrack Track() {
    MTrack track;
    track.type = Pick({"text", "text", "video", "audio", "sticker"});
    track.typeLast = in_.ConsumeBool();
    const int segments = in_.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < segments && segmentBudget_ > 0; ++i, --segmentBudget_)
      track.segments.push_back(Segment());
    return track;
  }

  FuzzedDataProvider& in_;
  // Each placing of a clip repeats its cues: few segments in all keep the cues few.
  int clipBudget_ = 24;
  int segmentBudget_ = 24;
};

// ---- JSON --------------------------------------------------------------------------------------

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out + "\"";
}

std::string Number(std::int64_t value) { return std::to_string(value); }

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

template <typename T>
void Member(std::string& out, const char* name, const std::optional<T>& value) {
  if (value) out += std::string(",\"") + name + "\":" + Number(*value);
}

std::string Json(const MDraft& draft);

std::string Json(const MSegment& segment) {
  std::string out = R"({"material_id":)" + Quoted(segment.materialId);
  out += R"(,"target_timerange":{"x":0)";
  Member(out, "start", segment.start);
  Member(out, "duration", segment.duration);
  out += "}";
  if (segment.hasSource) {
    out += R"(,"source_timerange":{"x":0)";
    Member(out, "start", segment.sourceStart);
    Member(out, "duration", segment.sourceDuration);
    out += "}";
  }
  Member(out, "speed", segment.speed);
  out += R"(,"extra_material_refs":[)";
  for (std::size_t i = 0; i < segment.refs.size(); ++i)
    out += (i ? "," : "") + Quoted(segment.refs[i]);
  return out + "]}";
}

std::string Json(const MTrack& track) {
  std::string segments = R"("segments":[)";
  for (std::size_t i = 0; i < track.segments.size(); ++i)
    segments += (i ? "," : "") + Json(track.segments[i]);
  segments += "]";
  const std::string type = R"("type":)" + Quoted(track.type);
  return "{" + (track.typeLast ? segments + "," + type : type + "," + segments) + "}";
}

std::string Json(const MClip& clip) {
  const std::string draft = R"("draft":)" + Json(clip.draft);
  const std::string rest = R"("id":)" + Quoted(clip.id) + R"(,"type":)" + Quoted(clip.type);
  return "{" + (clip.draftFirst ? draft + "," + rest : rest + "," + draft) + "}";
}

std::string Json(const MDraft& draft) {
  std::string materials = R"("materials":{"texts":[)";
  for (std::size_t i = 0; i < draft.texts.size(); ++i) {
    const MText& text = draft.texts[i];
    materials += std::string(i ? "," : "") + R"({"id":)" + Quoted(text.id) + R"(,"type":)" +
                 Quoted(text.type);
    if (text.content) materials += R"(,"content":)" + Quoted(*text.content);
    materials += "}";
  }
  materials += R"(],"text_templates":[)";
  for (std::size_t i = 0; i < draft.templates.size(); ++i) {
    const MTemplate& tpl = draft.templates[i];
    materials +=
        std::string(i ? "," : "") + R"({"id":)" + Quoted(tpl.id) + R"(,"text_info_resources":[)";
    for (std::size_t r = 0; r < tpl.textIds.size(); ++r) {
      materials += r ? "," : "";
      materials += tpl.textIds[r] ? R"({"text_material_id":)" + Quoted(*tpl.textIds[r]) + "}"
                                  : std::string(R"({"order":1})");
    }
    materials += "]}";
  }
  materials += R"(],"drafts":[)";
  for (std::size_t i = 0; i < draft.clips.size(); ++i)
    materials += (i ? "," : "") + Json(draft.clips[i]);
  materials += "]}";
  std::string tracks = R"("tracks":[)";
  for (std::size_t i = 0; i < draft.tracks.size(); ++i)
    tracks += (i ? "," : "") + Json(draft.tracks[i]);
  tracks += "]";
  return "{" + (draft.tracksFirst ? tracks + "," + materials : materials + "," + tracks) + "}";
}

// ---- The model -----------------------------------------------------------------------------

constexpr double kLongest = 100000.0 * 3600 * 1000000;

bool Valid(const std::optional<std::int64_t>& time) {
  return time && *time >= 0 && static_cast<double>(*time) <= kLongest;
}

// The lines of a text that are not blank, joined by "\n".
std::string Lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' || text[i] == '\r')
      lines.emplace_back();
    else
      lines.back() += text[i];
  }
  std::string out;
  for (const std::string& line : lines) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    out += (out.empty() ? "" : "\n") + line;
  }
  return out;
}

TextKind KindOf(const std::string& type) {
  if (type == "subtitle") return TextKind::kSubtitle;
  if (type == "text") return TextKind::kText;
  if (type == "lyrics") return TextKind::kLyrics;
  return TextKind::kOther;
}

const MText* EntryOf(const MDraft& draft, const std::string& id) {
  if (id.empty()) return nullptr;
  for (const MText& text : draft.texts)
    if (text.id == id) return &text;
  return nullptr;
}

// The text and kind that a segment's material_id names, if it names anything.
std::optional<std::pair<std::string, TextKind>> SegmentText(const MDraft& draft,
                                                            const std::string& id) {
  if (const MText* text = EntryOf(draft, id))
    return {{Lines(text->content.value_or("")), KindOf(text->type)}};
  if (id.empty()) return std::nullopt;
  for (const MTemplate& tpl : draft.templates) {
    if (tpl.id != id) continue;
    std::string lines;
    std::optional<TextKind> kind;
    for (const std::optional<std::string>& textId : tpl.textIds) {
      const MText* text = textId ? EntryOf(draft, *textId) : nullptr;
      if (text == nullptr) continue;
      if (!kind) kind = KindOf(text->type);
      const std::string more = Lines(text->content.value_or(""));
      if (!more.empty()) lines += (lines.empty() ? "" : "\n") + more;
    }
    return {{lines, kind.value_or(TextKind::kOther)}};
  }
  return std::nullopt;
}

const MClip* ClipOf(const MDraft& draft, const std::string& id) {
  for (const MClip& clip : draft.clips)
    if (clip.type == "combination" && clip.id == id) return &clip;
  return nullptr;
}

const MClip* PlacedClip(const MDraft& draft, const MSegment& segment) {
  if (const MClip* clip = ClipOf(draft, segment.materialId)) return clip;
  for (const std::string& ref : segment.refs)
    if (const MClip* clip = ClipOf(draft, ref)) return clip;
  return nullptr;
}

using ClipCues = std::map<const MClip*, std::vector<MCue>>;

// The cues of a draft at `depth` (the main one at 0) on its own timeline; those of each clip are
// kept in `clipCues` once made.
std::vector<MCue> ModelCues(const MDraft& draft, int track, int depth, ClipCues& clipCues) {
  std::vector<MCue> cues;
  int textTrack = 0;
  for (const MTrack& t : draft.tracks) {
    if (t.type != "text") continue;
    ++textTrack;
    if (track != 0 && track != textTrack) continue;
    for (const MSegment& segment : t.segments) {
      const auto text = SegmentText(draft, segment.materialId);
      if (!text || text->first.empty() || !Valid(segment.start) || !Valid(segment.duration))
        continue;
      const double start = static_cast<double>(*segment.start);
      cues.push_back(
          {start, start + static_cast<double>(*segment.duration), text->first, text->second});
    }
  }
  if (track != 0) return cues;
  for (const MTrack& t : draft.tracks) {
    for (const MSegment& segment : t.segments) {
      const MClip* clip = PlacedClip(draft, segment);
      if (clip == nullptr || depth + 1 > static_cast<int>(kMaxClipDepth)) continue;
      if (!Valid(segment.start) || !Valid(segment.duration)) continue;
      const double speed = segment.speed && *segment.speed > 0 ? *segment.speed : 1.0;
      const std::optional<std::int64_t> from = segment.sourceStart.value_or(0);
      if (!Valid(from)) continue;
      double length = static_cast<double>(*segment.duration) * speed;
      if (segment.sourceDuration) {
        if (!Valid(segment.sourceDuration)) continue;
        length = static_cast<double>(*segment.sourceDuration);
      }
      const double shownFrom = static_cast<double>(*from), shownTo = shownFrom + length;
      if (!clipCues.contains(clip)) {
        std::vector<MCue> made = ModelCues(clip->draft, 0, depth + 1, clipCues);
        clipCues.emplace(clip, std::move(made));
      }
      for (const MCue& inner : clipCues.at(clip)) {
        const double a = std::max(inner.start, shownFrom), b = std::min(inner.end, shownTo);
        if (a >= b) continue;
        const double at = static_cast<double>(*segment.start);
        cues.push_back(
            {at + (a - shownFrom) / speed, at + (b - shownFrom) / speed, inner.text, inner.kind});
      }
    }
  }
  return cues;
}

std::int64_t Rounded(double microseconds) {
  return static_cast<std::int64_t>(std::floor(microseconds / 1000 + 0.5));
}

using Key = std::tuple<std::int64_t, std::int64_t, std::string, int>;

std::string Shown(const std::vector<Key>& cues) {
  std::string out;
  for (const auto& [start, end, text, kind] : cues)
    out += std::to_string(start) + "-" + std::to_string(end) + " " + text + " (" +
           std::to_string(kind) + ")\n";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const MDraft draft = Generator(in).Draft(0);
  int textTracks = 0;
  for (const MTrack& track : draft.tracks) textTracks += track.type == "text";
  const int track = in.ConsumeIntegralInRange(0, textTracks + 1);

  const std::string json = Json(draft);
  const DraftReading reading = ReadDraftText(json, ContentKept::kCleanText);
  Require(reading.draft.has_value(), "the draft is read", json, reading.error);
  const CueBuilding building = BuildCues(*reading.draft, track);
  if (track > textTracks) {
    Require(!building.error.empty() && building.cues.empty(), "a track beyond the last fails",
            json);
    return 0;
  }
  Require(building.error.empty(), "the cues are built", json, building.error);

  std::vector<Key> expected, actual;
  ClipCues clipCues;
  for (const MCue& cue : ModelCues(draft, track, 0, clipCues))
    expected.emplace_back(Rounded(cue.start), Rounded(cue.end), cue.text,
                          static_cast<int>(cue.kind));
  for (std::size_t i = 0; i < building.cues.size(); ++i) {
    const Cue& cue = building.cues[i];
    Require(i == 0 || building.cues[i - 1].start <= cue.start, "the cues are sorted by start",
            json);
    actual.emplace_back(cue.start, cue.end, cue.text, static_cast<int>(cue.kind));
  }
  std::sort(expected.begin(), expected.end());
  std::sort(actual.begin(), actual.end());
  Require(expected == actual, "the cues are the model's", json + "\n" + Shown(expected),
          Shown(actual));
  return 0;
}
