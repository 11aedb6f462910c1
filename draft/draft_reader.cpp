#include "draft/draft_reader.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "draft/content_text.h"
#include "draft/encrypted_text.h"
#include "draft/json_error_words.h"
#include "draft/json_grammar.h"
#include "draft/json_number.h"
#include "draft/json_reader.h"
#include "draft/json_stream.h"
#include "draft/utf16.h"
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

DraftReading Failure(ReadFailure failure, std::string error) {
  DraftReading reading;
  reading.failure = failure;
  reading.error = std::move(error);
  return reading;
}

// The reader and the writing of a content go one call deeper for each level of nesting: deeper
// documents are refused rather than risking the stack. Drafts nest about ten levels.
constexpr std::size_t kMaxDepth = 500;

// Follows the document event by event. Only the members on the way to the text entries and the
// segments are looked at; every other value is skipped by counting its brackets.
class DraftHandler final : public JsonEvents {
 public:
  explicit DraftHandler(ContentKept kept) : kept_(kept) {}

  bool Null() override { return Passing() || Scalar(ValueOf(ContentValue::Kind::kNull)); }
  bool Bool(bool value) override {
    return Passing() ||
           Scalar(ValueOf(value ? ContentValue::Kind::kTrue : ContentValue::Kind::kFalse));
  }
  // Numbers come as their text, converted only where kept.
  bool RawNumber(const Ch* text, Size length, bool) override {
    return Passing() || Number(JsonNumber(std::string_view(text, length)));
  }
  bool String(const Ch* text, Size length, bool) override {
    if (Passing()) return true;
    const std::string_view value(text, length);
    switch (want_) {
      case Want::kEntryId:
        draft_.texts.back().id = ValidUtf8(value);
        break;
      case Want::kTrackType:
        trackType_ = value;
        break;
      case Want::kEntryType:
        draft_.texts.back().kind = TextKindOfType(value);
        break;
      case Want::kMaterialId:
        CurrentSegment().materialId = ValidUtf8(value);
        break;
      case Want::kContent:
      case Want::kContentElement:
        return Scalar(StringValue(ValidUtf8(value)));
      default:
        break;
    }
    return Scalar(ContentValue{});
  }

  bool StartObject() override {
    if (!Deeper()) return false;
    if (skip_ != 0) return ++skip_, true;
    switch (want_) {
      case Want::kRoot:
        return Enter(Place::kRoot);
      case Want::kMaterials:
        return Enter(Place::kMaterials);
      case Want::kEntry:
        draft_.texts.emplace_back();
        return Enter(Place::kEntry);
      case Want::kTrack:
        trackType_.clear();
        trackSegments_.clear();
        return Enter(Place::kTrack);
      case Want::kSegment:
        trackSegments_.emplace_back();
        return Enter(Place::kSegment);
      case Want::kTimeRange:
        return Enter(Place::kTimeRange);
      case Want::kContent:
      case Want::kContentElement:
        Target() = ValueOf(ContentValue::Kind::kObject);
        break;
      default:
        break;
    }
    skip_ = 1;
    return true;
  }

  bool Key(const Ch* text, Size length, bool) override {
    if (skip_ != 0) return true;
    const std::string_view key(text, length);
    want_ = Want::kNothing;
    switch (places_.back()) {
      case Place::kRoot:
        if (key == "materials") {
          draft_.texts.clear();
          hasTexts_ = false;
          want_ = Want::kMaterials;
        } else if (key == "tracks") {
          draft_.textTracks.clear();
          want_ = Want::kTracks;
        } else if (key == "duration") {
          draft_.duration.reset();
          want_ = Want::kDraftDuration;
        }
        break;
      case Place::kMaterials:
        if (key == "texts") {
          draft_.texts.clear();
          hasTexts_ = false;
          want_ = Want::kTexts;
        }
        break;
      case Place::kEntry:
        if (key == "content") {
          draft_.texts.back().content = {};
          want_ = Want::kContent;
        } else if (key == "id") {
          draft_.texts.back().id.clear();
          want_ = Want::kEntryId;
        } else if (key == "type") {
          draft_.texts.back().kind = TextKind::kOther;
          want_ = Want::kEntryType;
        }
        break;
      case Place::kTrack:
        if (key == "type") {
          trackType_.clear();
          want_ = Want::kTrackType;
        } else if (key == "segments") {
          trackSegments_.clear();
          want_ = Want::kSegments;
        }
        break;
      case Place::kSegment:
        if (key == "material_id") {
          CurrentSegment().materialId.clear();
          want_ = Want::kMaterialId;
        } else if (key == "target_timerange") {
          CurrentSegment().start.reset();
          CurrentSegment().duration.reset();
          want_ = Want::kTimeRange;
        }
        break;
      case Place::kTimeRange:
        if (key == "start") {
          CurrentSegment().start.reset();
          want_ = Want::kStart;
        } else if (key == "duration") {
          CurrentSegment().duration.reset();
          want_ = Want::kDuration;
        }
        break;
      default:
        break;
    }
    return true;
  }

  bool EndObject(Size) override {
    --depth_;
    if (skip_ != 0) return Leave();
    if (places_.back() == Place::kTrack && trackType_ == "text")
      draft_.textTracks.push_back(TextTrack{std::move(trackSegments_)});
    if (places_.back() == Place::kEntry) FinishEntry(draft_.texts.back());
    places_.pop_back();
    return ValueDone();
  }

  bool StartArray() override {
    if (!Deeper()) return false;
    if (skip_ != 0) return ++skip_, true;
    switch (want_) {
      case Want::kTexts:
        hasTexts_ = true;
        return Enter(Place::kTexts);
      case Want::kTracks:
        return Enter(Place::kTracks);
      case Want::kSegments:
        return Enter(Place::kSegments);
      case Want::kContent:
      case Want::kContentElement: {
        ContentValue& array = Target();
        array = ValueOf(ContentValue::Kind::kArray);
        content_.push_back(&array);
        return Enter(Place::kContentArray);
      }
      case Want::kEntry:
        draft_.texts.emplace_back();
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

  bool TooDeep() const { return depth_ > kMaxDepth; }
  bool HasTexts() const { return hasTexts_; }
  Draft TakeDraft() { return std::move(draft_); }

 private:
  enum class Place : unsigned char {
    kRoot,
    kMaterials,
    kTexts,
    kEntry,
    kTracks,
    kTrack,
    kSegments,
    kSegment,
    kTimeRange,
    kContentArray
  };
  // What the next value is for.
  enum class Want : unsigned char {
    kNothing,
    kRoot,
    kMaterials,
    kTexts,
    kEntry,
    kTracks,
    kTrack,
    kSegments,
    kSegment,
    kTimeRange,
    kContent,
    kContentElement,
    kEntryId,
    kEntryType,
    kTrackType,
    kMaterialId,
    kStart,
    kDuration,
    kDraftDuration
  };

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

  Want ElementWant() const {
    switch (places_.back()) {
      case Place::kTexts:
        return Want::kEntry;
      case Place::kTracks:
        return Want::kTrack;
      case Place::kSegments:
        return Want::kSegment;
      case Place::kContentArray:
        return Want::kContentElement;
      default:
        return Want::kNothing;
    }
  }

  bool Deeper() { return ++depth_ <= kMaxDepth; }

  // The clean text is made while the content is at hand; the content itself goes unless kept.
  void FinishEntry(TextEntry& entry) const {
    entry.text = CleanText(entry.content);
    if (kept_ == ContentKept::kValueToo) return;
    // Swapped out, so that its storage is freed (an assignment would keep the capacity).
    ContentValue kindOnly = ValueOf(entry.content.kind);
    std::swap(entry.content, kindOnly);
  }

  bool Leave() { return --skip_ == 0 ? ValueDone() : true; }

  // Most values are wanted for nothing: they pass without a look.
  bool Passing() const { return skip_ != 0 || want_ == Want::kNothing; }

  bool Number(double number) {
    if (want_ == Want::kStart) CurrentSegment().start = number;
    if (want_ == Want::kDuration) CurrentSegment().duration = number;
    if (want_ == Want::kDraftDuration) draft_.duration = number;
    return Scalar(NumberValue(number));
  }

  bool Scalar(ContentValue value) {
    if (want_ == Want::kContent || want_ == Want::kContentElement)
      Target() = std::move(value);
    else if (want_ == Want::kEntry)
      draft_.texts.emplace_back();
    return ValueDone();
  }

  ContentValue& Target() {
    if (want_ == Want::kContent) return draft_.texts.back().content;
    return content_.back()->elements.emplace_back();
  }

  Segment& CurrentSegment() { return trackSegments_.back(); }

  const ContentKept kept_;
  Draft draft_;
  bool hasTexts_ = false;
  std::string trackType_;
  std::vector<Segment> trackSegments_;
  std::vector<Place> places_;
  std::vector<ContentValue*> content_;
  Want want_ = Want::kRoot;
  std::size_t skip_ = 0;
  std::size_t depth_ = 0;
};

}  // namespace

namespace {

constexpr std::string_view kEncrypted =
    "is encrypted: recent editor versions encrypt their drafts, and Quillmere cannot read them; "
    "the editor's own subtitle export, or an older copy of the draft, can give its subtitles";
constexpr std::string_view kBeingSaved =
    "ends before its JSON does: the editor may still be writing it; try again once it has saved "
    "the draft";

// Places in the text that is read, as places in the file: they differ for a UTF-16 file.
using FileOffset = std::function<std::size_t(std::size_t)>;

DraftReading ReadUtf8(JsonStream& stream, ContentKept kept, const FileOffset& fileOffset) {
  while (IsJsonSpace(stream.Peek())) stream.Take();
  if (stream.ReadFailed()) return Failure(ReadFailure::kCannotRead, "could not be read");
  if (stream.AtEnd()) return Failure(ReadFailure::kEmpty, "is empty");
  if (stream.Peek() != '{' && stream.Peek() != '[' && LooksEncrypted(stream.Ahead()))
    return Failure(ReadFailure::kEncrypted, std::string(kEncrypted));
  DraftHandler handler(kept);
  const rapidjson::ParseResult result = ReadJson(stream, handler);
  if (stream.ReadFailed()) return Failure(ReadFailure::kCannotRead, "could not be read");
  if (handler.TooDeep())
    return Failure(ReadFailure::kNotADraft,
                   "is nested more than " + std::to_string(kMaxDepth) + " levels deep");
  // The reader stops at the error; at the end of the bytes, the text was cut short.
  if (!result && stream.AtEnd()) return Failure(ReadFailure::kBeingSaved, std::string(kBeingSaved));
  if (!result)
    return Failure(ReadFailure::kCorrupt, "is corrupt: at byte offset " +
                                              std::to_string(fileOffset(result.Offset())) + ", " +
                                              std::string(JsonErrorWords(result.Code())));
  if (!handler.HasTexts()) return Failure(ReadFailure::kNotADraft, "has no array materials.texts");
  DraftReading reading;
  reading.draft = handler.TakeDraft();
  return reading;
}

// A UTF-16 file is read as its UTF-8 form, whole.
DraftReading ReadUtf16(JsonStream& stream, ContentKept kept) {
  const ByteOrder order =
      stream.Peek() == '\xFF' ? ByteOrder::kLittleEndian : ByteOrder::kBigEndian;
  stream.Take();
  stream.Take();
  const std::string bytes = stream.TakeRest();
  if (stream.ReadFailed()) return Failure(ReadFailure::kCannotRead, "could not be read");
  JsonStream utf8(Utf8FromUtf16(bytes, order));
  return ReadUtf8(utf8, kept,
                  [&](std::size_t offset) { return 2 + Utf16Offset(bytes, order, offset); });
}

DraftReading Read(JsonStream& stream, ContentKept kept) {
  const std::string_view start = stream.Ahead();
  if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF"))
    return ReadUtf16(stream, kept);
  // One byte-order mark: a second one, in either encoding, is a character where JSON has none.
  if (start.starts_with("\xEF\xBB\xBF"))
    for (int i = 0; i < 3; ++i) stream.Take();
  return ReadUtf8(stream, kept, [](std::size_t offset) { return offset; });
}

// Reads, and where memory runs out, says so for this draft alone.
template <typename Source>
DraftReading ReadCatchingOutOfMemory(Source source, ContentKept kept) {
  try {
    JsonStream stream(source);
    return Read(stream, kept);
  } catch (const std::bad_alloc&) {
    return Failure(ReadFailure::kOutOfMemory, kNotEnoughMemory);
  }
}

}  // namespace

DraftReading ReadDraft(std::FILE* file, ContentKept kept) {
  return ReadCatchingOutOfMemory(file, kept);
}

DraftReading ReadDraftText(std::string_view text, ContentKept kept) {
  return ReadCatchingOutOfMemory(text, kept);
}
