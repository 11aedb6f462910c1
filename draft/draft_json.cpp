/*
 * Turns the events of a JSON reader into a KeptDraft. DraftHandler keeps a stack of Places for
 * where the reader stands and a Want for what the next value is for, and writes only values on the
 * way to kept data; anything else is skipped by counting its brackets in skip_. Each draft, the
 * main one or the nested draft of a compound clip, has a Level, and the accessors always fill the
 * innermost one. Segments gather per track and are sorted into text tracks and clip uses when the
 * track ends; those read before their draft's materials are held until the draft ends.
 */
#include "draft/draft_json.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "draft/content_text.h"
#include "draft/json_number.h"
#include "draft/json_reader.h"
#include "draft/utf8.h"

namespace {

ContentValue ValueOf(ContentValue::Kind kind) {
  ContentValue value;
  value.kind = kind;
  return value;
}

ContentValue NumberValue(double number) {
  ContentValue value = ValueOf(ContentValue::Kind::kNumber);
  value.number = number;
  return value;
}

ContentValue StringValue(std::string text) {
  ContentValue value = ValueOf(ContentValue::Kind::kString);
  value.text = std::move(text);
  return value;
}

// A segment while its track is read: the track's type often comes after its segments, and any
// segment may place a compound clip.
struct SegmentReading {
  Segment segment;
  std::optional<double> sourceStart;
  std::optional<double> sourceDuration;
  std::optional<double> speed;
  std::vector<std::string> refs;  // extra_material_refs that may name a compound clip
};

// Copies the times, source range and speed and leaves the reading whole, since a text track still
// takes its segment afterwards.
ClipUse UseOf(std::string clipId, SegmentReading& reading) {
  return ClipUse{std::move(clipId),   reading.segment.start,  reading.segment.duration,
                 reading.sourceStart, reading.sourceDuration, reading.speed};
}

// One draft being read: the main one, or the nested draft of a compound clip.
struct Level {
  explicit Level(Draft& target) : draft(&target) {}

  // The main level points at out.draft; a nested one points at the draft of the clip being read
  // one level up, which stays the last clip there until that draft ends.
  Draft* draft;
  // Once `materials` is read, its compound clips are known, and a segment keeps only what names
  // one of them; before (a draft with its tracks first), every segment waits for the end.
  bool materialsDone = false;
  std::unordered_set<std::string> knownClips;
  std::string clipType;  // of the materials.drafts entry being read
  std::string trackType;
  // Segments of the track being read, cleared when a track starts.
  std::vector<SegmentReading> trackSegments;
  // Segments whose track ended before materials did, resolved against the clips in FinishDraft.
  std::vector<SegmentReading> waiting;
};

// Follows the document event by event. Only the members on the way to what is kept are looked at;
// every other value is skipped by counting its brackets.
class DraftHandler final : public JsonEvents {
 public:
  // The main level is made here and never popped, so what it fills stays in out.draft.
  DraftHandler(ContentKept kept, KeptDraft& out) : kept_(kept), out_(out) {
    levels_.emplace_back(out.draft);
  }

  // An unwanted value passes; a wanted one goes through Scalar, which keeps it only as content.
  bool Null() override { return Passing() || Scalar(ValueOf(ContentValue::Kind::kNull)); }
  bool Bool(bool value) override {
    return Passing() ||
           Scalar(ValueOf(value ? ContentValue::Kind::kTrue : ContentValue::Kind::kFalse));
  }
  // Numbers come as their text, converted only where kept.
  bool RawNumber(const Ch* text, Size length, bool) override {
    return Passing() || KeptNumber(std::string_view(text, length));
  }
  // Ids go through ValidUtf8; the clip and track types are kept raw, since they are only compared
  // with fixed words.
  bool String(const Ch* text, Size length, bool) override {
    if (Passing()) return true;
    const std::string_view value(text, length);
    Level& level = levels_.back();
    switch (want_) {
      case Want::kEntryId:
        Texts().back().id = ValidUtf8(value);
        break;
      case Want::kTemplateId:
        Templates().back().id = ValidUtf8(value);
        break;
      case Want::kResourceTextId:
        Templates().back().textIds.back() = ValidUtf8(value);
        break;
      case Want::kClipId:
        Clips().back().id = ValidUtf8(value);
        break;
      case Want::kClipType:
        level.clipType = value;
        break;
      case Want::kTrackType:
        level.trackType = value;
        break;
      case Want::kEntryType:
        Texts().back().kind = TextKindOfType(value);
        break;
      case Want::kMaterialId:
        CurrentSegment().segment.materialId = ValidUtf8(value);
        break;
      // Until materials ends no clip is known, so every ref is kept for FinishDraft; after it,
      // only those naming a known clip are kept, so FinishTrack may take the first.
      case Want::kRef: {
        std::string ref = ValidUtf8(value);
        if (!level.materialsDone || level.knownClips.contains(ref))
          CurrentSegment().refs.push_back(std::move(ref));
        break;
      }
      case Want::kContent:
      case Want::kContentElement:
        return Scalar(StringValue(ValidUtf8(value)));
      default:
        break;
    }
    // A wanted string that is not content still ends its value through Scalar.
    return Scalar(ContentValue{});
  }

  bool StartObject() override {
    if (!Deeper()) return false;
    // Inside a skipped value each opening bracket adds one to skip_ and each closing one takes it
    // away.
    if (skip_ != 0) return ++skip_, true;
    switch (want_) {
      case Want::kRoot:
        return Enter(Place::kDraft);
      case Want::kClipDraft:
        // levels_ counts the main draft too: with kMaxClipDepth at 8, the draft of a clip inside
        // eight nested clips meets size 9, is marked tooDeep and is skipped whole.
        if (levels_.size() > kMaxClipDepth) {
          Clips().back().tooDeep = true;
          break;
        }
        levels_.emplace_back(Clips().back().draft);
        return Enter(Place::kDraft);
      case Want::kMaterials:
        return Enter(Place::kMaterials);
      case Want::kEntry:
        Texts().emplace_back();
        return Enter(Place::kEntry);
      case Want::kTemplate:
        Templates().emplace_back();
        return Enter(Place::kTemplate);
      case Want::kResource:
        Templates().back().textIds.emplace_back();
        return Enter(Place::kResource);
      case Want::kClip:
        Clips().emplace_back();
        levels_.back().clipType.clear();
        return Enter(Place::kClip);
      case Want::kTrack:
        levels_.back().trackType.clear();
        levels_.back().trackSegments.clear();
        return Enter(Place::kTrack);
      case Want::kSegment:
        levels_.back().trackSegments.emplace_back();
        return Enter(Place::kSegment);
      case Want::kTimeRange:
        return Enter(Place::kTimeRange);
      case Want::kSourceRange:
        return Enter(Place::kSourceRange);
      case Want::kContent:
      case Want::kContentElement:
        // A content object keeps only its kind; its members are skipped.
        Target() = ValueOf(ContentValue::Kind::kObject);
        break;
      default:
        break;
    }
    // Any object not entered above is skipped whole, skip_ starting at 1 for its own bracket.
    skip_ = 1;
    return true;
  }

  bool Key(const Ch* text, Size length, bool) override {
    if (skip_ != 0) return true;
    const std::string_view key(text, length);
    // Each known key clears the value it leads to before it is read, so of a member given twice
    // only the last is kept; an unknown key leaves want_ at kNothing and its value passes.
    want_ = Want::kNothing;
    switch (places_.back()) {
      case Place::kDraft:
        if (key == "materials") {
          StartMaterials();
          want_ = Want::kMaterials;
        } else if (key == "duration") {
          Current().duration.reset();
          want_ = Want::kDraftDuration;
        } else if (key == "tracks") {
          // A second tracks member replaces the first: its text tracks, clip uses and waiting
          // segments all go.
          Current().textTracks.clear();
          Current().clipUses.clear();
          levels_.back().waiting.clear();
          want_ = Want::kTracks;
        }
        break;
      case Place::kMaterials:
        if (key == "texts") {
          Texts().clear();
          // hasTexts turns true only when an array follows, in StartArray, and only for the main
          // draft.
          if (levels_.size() == 1) out_.hasTexts = false;
          want_ = Want::kTexts;
        } else if (key == "text_templates") {
          Templates().clear();
          want_ = Want::kTemplates;
        } else if (key == "drafts") {
          Clips().clear();
          levels_.back().knownClips.clear();
          want_ = Want::kClips;
        }
        break;
      case Place::kEntry:
        if (key == "content") {
          Texts().back().content = {};
          want_ = Want::kContent;
        } else if (key == "id") {
          Texts().back().id.clear();
          want_ = Want::kEntryId;
        } else if (key == "type") {
          Texts().back().kind = TextKind::kOther;
          want_ = Want::kEntryType;
        }
        break;
      case Place::kTemplate:
        if (key == "id") {
          Templates().back().id.clear();
          want_ = Want::kTemplateId;
        } else if (key == "text_info_resources") {
          Templates().back().textIds.clear();
          want_ = Want::kResources;
        }
        break;
      case Place::kResource:
        if (key == "text_material_id") {
          Templates().back().textIds.back().clear();
          want_ = Want::kResourceTextId;
        }
        break;
      case Place::kClip:
        if (key == "id") {
          Clips().back().id.clear();
          want_ = Want::kClipId;
        } else if (key == "type") {
          levels_.back().clipType.clear();
          want_ = Want::kClipType;
        } else if (key == "draft") {
          Clips().back().draft = {};
          Clips().back().tooDeep = false;
          want_ = Want::kClipDraft;
        }
        break;
      case Place::kTrack:
        if (key == "type") {
          levels_.back().trackType.clear();
          want_ = Want::kTrackType;
        } else if (key == "segments") {
          levels_.back().trackSegments.clear();
          want_ = Want::kSegments;
        }
        break;
      case Place::kSegment:
        SegmentKey(key);
        break;
      case Place::kTimeRange:
        if (key == "start") {
          CurrentSegment().segment.start.reset();
          want_ = Want::kStart;
        } else if (key == "duration") {
          CurrentSegment().segment.duration.reset();
          want_ = Want::kDuration;
        }
        break;
      case Place::kSourceRange:
        if (key == "start") {
          CurrentSegment().sourceStart.reset();
          want_ = Want::kSourceStart;
        } else if (key == "duration") {
          CurrentSegment().sourceDuration.reset();
          want_ = Want::kSourceDuration;
        }
        break;
      default:
        break;
    }
    return true;
  }

  bool EndObject(Size) override {
    // Each opening added one to depth_ in Deeper, so each end, skipped or not, takes it back
    // first.
    --depth_;
    if (skip_ != 0) return Leave();
    switch (places_.back()) {
      case Place::kTrack:
        FinishTrack();
        break;
      case Place::kEntry:
        FinishEntry(Texts().back());
        break;
      case Place::kClip:
        FinishClip();
        break;
      case Place::kMaterials:
        levels_.back().materialsDone = true;
        break;
      // FinishDraft runs before the pop, while Current() is still the draft that ends; the main
      // level stays.
      case Place::kDraft:
        FinishDraft();
        if (levels_.size() > 1) levels_.pop_back();
        break;
      default:
        break;
    }
    places_.pop_back();
    return ValueDone();
  }

  bool StartArray() override {
    if (!Deeper()) return false;
    if (skip_ != 0) return ++skip_, true;
    switch (want_) {
      case Want::kTexts:
        if (levels_.size() == 1) out_.hasTexts = true;
        return Enter(Place::kTexts);
      case Want::kTemplates:
        return Enter(Place::kTemplates);
      case Want::kResources:
        return Enter(Place::kResources);
      case Want::kClips:
        return Enter(Place::kClips);
      case Want::kTracks:
        return Enter(Place::kTracks);
      case Want::kSegments:
        return Enter(Place::kSegments);
      case Want::kRefs:
        return Enter(Place::kRefs);
      case Want::kContent:
      case Want::kContentElement: {
        // The array's address goes on content_ so that its elements land in it; it stays valid
        // while the array is open, since the array holding it gains no element until then.
        ContentValue& array = Target();
        array = ValueOf(ContentValue::Kind::kArray);
        content_.push_back(&array);
        return Enter(Place::kContentArray);
      }
      // An array where a text entry belongs still adds an empty entry, and is skipped.
      case Want::kEntry:
        Texts().emplace_back();
        break;
      default:
        break;
    }
    skip_ = 1;
    return true;
  }

  bool EndArray(Size) override {
    --depth_;
    if (skip_ != 0) return Leave();
    if (places_.back() == Place::kContentArray) content_.pop_back();
    places_.pop_back();
    return ValueDone();
  }

 private:
  // Where the reader stands: one for each entered object or array, the innermost last.
  enum class Place : unsigned char {
    kDraft,
    kMaterials,
    kTexts,
    kEntry,
    kTemplates,
    kTemplate,
    kResources,
    kResource,
    kClips,
    kClip,
    kTracks,
    kTrack,
    kSegments,
    kSegment,
    kTimeRange,
    kSourceRange,
    kRefs,
    kContentArray
  };
  // What the next value is for.
  enum class Want : unsigned char {
    kNothing,
    kRoot,
    kClipDraft,
    kMaterials,
    kTexts,
    kEntry,
    kTemplates,
    kTemplate,
    kResources,
    kResource,
    kClips,
    kClip,
    kTracks,
    kTrack,
    kSegments,
    kSegment,
    kTimeRange,
    kSourceRange,
    kRefs,
    kRef,
    kContent,
    kContentElement,
    kEntryId,
    kEntryType,
    kTemplateId,
    kResourceTextId,
    kClipId,
    kClipType,
    kTrackType,
    kMaterialId,
    kStart,
    kDuration,
    kSourceStart,
    kSourceDuration,
    kSpeed,
    kDraftDuration
  };

  // Each accessor reaches into the innermost level, the draft being read.
  Draft& Current() { return *levels_.back().draft; }
  std::vector<TextEntry>& Texts() { return Current().texts; }
  std::vector<TextTemplate>& Templates() { return Current().templates; }
  std::vector<CompoundClip>& Clips() { return Current().clips; }
  SegmentReading& CurrentSegment() { return levels_.back().trackSegments.back(); }

  // Clears all that materials gives, so a repeated materials member replaces the first, and marks
  // the clips unknown until it ends.
  void StartMaterials() {
    Level& level = levels_.back();
    Current().texts.clear();
    Current().templates.clear();
    Current().clips.clear();
    level.knownClips.clear();
    level.materialsDone = false;
    if (levels_.size() == 1) out_.hasTexts = false;
  }

  // Each key drops the old value of its fields, so a repeated member counts only once.
  void SegmentKey(std::string_view key) {
    SegmentReading& segment = CurrentSegment();
    if (key == "material_id") {
      segment.segment.materialId.clear();
      want_ = Want::kMaterialId;
    } else if (key == "target_timerange") {
      segment.segment.start.reset();
      segment.segment.duration.reset();
      want_ = Want::kTimeRange;
    } else if (key == "source_timerange") {
      segment.sourceStart.reset();
      segment.sourceDuration.reset();
      want_ = Want::kSourceRange;
    } else if (key == "speed") {
      segment.speed.reset();
      want_ = Want::kSpeed;
    } else if (key == "extra_material_refs") {
      segment.refs.clear();
      want_ = Want::kRefs;
    }
  }

  // In an array want_ becomes the kind of its elements; in an object, kNothing until a key comes.
  bool Enter(Place place) {
    places_.push_back(place);
    want_ = ElementWant();
    return true;
  }

  // After a value: an array's next element is of the same kind; an object waits for its next key.
  bool ValueDone() {
    want_ = places_.empty() ? Want::kNothing : ElementWant();
    return true;
  }

  // Only array places have a kind of element; every object place gives kNothing.
  Want ElementWant() const {
    switch (places_.back()) {
      case Place::kTexts:
        return Want::kEntry;
      case Place::kTemplates:
        return Want::kTemplate;
      case Place::kResources:
        return Want::kResource;
      case Place::kClips:
        return Want::kClip;
      case Place::kTracks:
        return Want::kTrack;
      case Place::kSegments:
        return Want::kSegment;
      case Place::kRefs:
        return Want::kRef;
      case Place::kContentArray:
        return Want::kContentElement;
      default:
        return Want::kNothing;
    }
  }

  // Returning false makes the reader stop, with tooDeep telling why.
  bool Deeper() {
    if (++depth_ <= kMaxJsonDepth) return true;
    out_.tooDeep = true;
    return false;
  }

  // The clean text is made while the content is at hand; the content itself goes unless kept.
  void FinishEntry(TextEntry& entry) const {
    entry.text = CleanText(entry.content);
    if (kept_ == ContentKept::kValueToo) return;
    // Swapped out, so that its storage is freed (an assignment would keep the capacity).
    ContentValue kindOnly = ValueOf(entry.content.kind);
    std::swap(entry.content, kindOnly);
  }

  // Only compound clips are kept of materials.drafts.
  void FinishClip() {
    Level& level = levels_.back();
    if (level.clipType != "combination")
      Clips().pop_back();
    else
      level.knownClips.insert(Clips().back().id);
  }

  // Before materials ends every segment waits, a text one copied since its track takes it too.
  // After, a segment whose material_id names a known clip places it; otherwise its first ref,
  // already limited to known clips, does. A segment may be both a clip use and a text segment.
  void FinishTrack() {
    Level& level = levels_.back();
    const bool isText = level.trackType == "text";
    std::vector<Segment> textSegments;
    if (isText) textSegments.reserve(level.trackSegments.size());
    for (SegmentReading& reading : level.trackSegments) {
      if (!level.materialsDone) {
        if (isText)
          level.waiting.push_back(reading);
        else
          level.waiting.push_back(std::move(reading));
      } else if (level.knownClips.contains(reading.segment.materialId)) {
        Current().clipUses.push_back(UseOf(reading.segment.materialId, reading));
      } else if (!reading.refs.empty()) {
        Current().clipUses.push_back(UseOf(std::move(reading.refs.front()), reading));
      }
      if (isText) textSegments.push_back(std::move(reading.segment));
    }
    level.trackSegments.clear();
    if (isText) Current().textTracks.push_back(TextTrack{std::move(textSegments)});
  }

  // The segments that came before the compound clips get theirs now; a use whose clip a later
  // `materials` left out goes.
  void FinishDraft() {
    Level& level = levels_.back();
    // Views into the clips' ids, which this function leaves unchanged.
    std::unordered_set<std::string_view> clipIds;
    for (const CompoundClip& clip : Current().clips) clipIds.insert(clip.id);
    // Uses made while an earlier materials was in force may name a clip that the last one no
    // longer has.
    std::erase_if(Current().clipUses,
                  [&](const ClipUse& use) { return !clipIds.contains(use.clipId); });
    for (SegmentReading& reading : level.waiting) {
      if (clipIds.contains(reading.segment.materialId)) {
        Current().clipUses.push_back(UseOf(reading.segment.materialId, reading));
        continue;
      }
      // Refs of waiting segments were kept unfiltered, so the first one naming a kept clip is
      // searched for.
      const auto ref = std::find_if(reading.refs.begin(), reading.refs.end(),
                                    [&](const std::string& id) { return clipIds.contains(id); });
      if (ref != reading.refs.end()) Current().clipUses.push_back(UseOf(std::move(*ref), reading));
    }
    level.waiting.clear();
  }

  // When skip_ returns to zero the skipped value is over, and want_ moves on.
  bool Leave() { return --skip_ == 0 ? ValueDone() : true; }

  // Most values are wanted for nothing: they pass without a look.
  bool Passing() const { return skip_ != 0 || want_ == Want::kNothing; }

  // Out of line, so that the many numbers that pass cost a call and a test.
  [[gnu::noinline]] bool KeptNumber(std::string_view text) { return Number(JsonNumber(text)); }

  // A time or speed goes to its field of the current segment and the draft's duration to the
  // draft; every number then goes through Scalar, which keeps it only as content.
  bool Number(double number) {
    switch (want_) {
      case Want::kStart:
        CurrentSegment().segment.start = number;
        break;
      case Want::kDuration:
        CurrentSegment().segment.duration = number;
        break;
      case Want::kSourceStart:
        CurrentSegment().sourceStart = number;
        break;
      case Want::kSourceDuration:
        CurrentSegment().sourceDuration = number;
        break;
      case Want::kSpeed:
        CurrentSegment().speed = number;
        break;
      case Want::kDraftDuration:
        Current().duration = number;
        break;
      default:
        break;
    }
    return Scalar(NumberValue(number));
  }

  // Content values are stored; where a text entry is expected, a value that is no object still
  // adds an empty entry; every case ends the value.
  bool Scalar(ContentValue value) {
    if (want_ == Want::kContent || want_ == Want::kContentElement)
      Target() = std::move(value);
    else if (want_ == Want::kEntry)
      Texts().emplace_back();
    return ValueDone();
  }

  // For kContent, the entry's own content; for an element, a new last element of the innermost
  // open array.
  ContentValue& Target() {
    if (want_ == Want::kContent) return Texts().back().content;
    return content_.back()->elements.emplace_back();
  }

  const ContentKept kept_;
  KeptDraft& out_;
  std::vector<Level> levels_;
  std::vector<Place> places_;
  // The content arrays now open, innermost last.
  std::vector<ContentValue*> content_;
  Want want_ = Want::kRoot;
  // How many brackets of a skipped value are open; zero when nothing is skipped.
  std::size_t skip_ = 0;
  // Objects and arrays open, skipped ones included, checked against kMaxJsonDepth.
  std::size_t depth_ = 0;
};

}  // namespace

// Each call uses a fresh handler on the given out; a depth past kMaxJsonDepth stops the reading
// with out.tooDeep set.
rapidjson::ParseResult ReadDraftJson(JsonStream& stream, ContentKept kept, KeptDraft& out) {
  DraftHandler handler(kept, out);
  return ReadJson(stream, handler);
}
