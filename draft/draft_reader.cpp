#include "draft/draft_reader.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "draft/content_text.h"
#include "draft/json_grammar.h"
#include "draft/json_number.h"
#include "draft/utf8.h"

namespace {

// The bytes of a file, read in chunks of a fixed size, or of a text, as the JSON reader takes
// them. A NUL byte always follows the bytes at hand, so that looking ahead needs no test; a
// byte-order mark at the start is skipped.
class ChunkStream {
 public:
  using Ch = char;

  explicit ChunkStream(std::FILE* file) : file_(file), buffer_(kChunkSize + 2) {
    Refill();
    SkipByteOrderMark();
  }
  explicit ChunkStream(std::string_view text) : buffer_(text.size() + 2) {
    std::copy(text.begin(), text.end(), buffer_.begin() + 1);
    Fill(text.size());
    SkipByteOrderMark();
  }

  Ch Peek() const { return *cur_; }
  Ch Take() {
    const Ch c = *cur_;
    if (cur_ < last_)
      ++cur_;
    else
      StepPastLast();
    return c;
  }
  bool AtEnd() const { return cur_ == end_; }
  std::size_t Tell() const { return consumed_ + static_cast<std::size_t>(cur_ - begin_); }
  bool ReadFailed() const { return failed_; }

  // Writing is for in-situ parsing only, which is not used.
  Ch* PutBegin() { return nullptr; }
  void Put(Ch) {}
  void Flush() {}
  std::size_t PutEnd(Ch*) { return 0; }

 private:
  static constexpr std::size_t kChunkSize = 1 << 16;

  // The bytes sit after one spare byte, so that `last_` is a valid place even for no bytes.
  void Fill(std::size_t size) {
    begin_ = cur_ = buffer_.data() + 1;
    end_ = begin_ + size;
    last_ = end_ - 1;
    *end_ = '\0';
  }

  void Refill() {
    if (file_ == nullptr) return;
    consumed_ += static_cast<std::size_t>(end_ - begin_);
    const std::size_t size = std::fread(buffer_.data() + 1, 1, kChunkSize, file_);
    if (size == 0 && std::ferror(file_)) failed_ = true;
    Fill(size);
  }

  void StepPastLast() {
    if (cur_ == end_) return;
    ++cur_;
    Refill();
  }

  void SkipByteOrderMark() {
    if (end_ - cur_ >= 3 && std::memcmp(cur_, "\xEF\xBB\xBF", 3) == 0)
      for (int i = 0; i < 3; ++i) Take();
  }

  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  char* begin_ = nullptr;
  char* cur_ = nullptr;
  char* end_ = nullptr;
  char* last_ = nullptr;
  std::size_t consumed_ = 0;
  bool failed_ = false;
};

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

DraftReading Failure(std::string error) {
  DraftReading reading;
  reading.error = std::move(error);
  return reading;
}

// The reader and the writing of a content go one call deeper for each level of nesting: deeper
// documents are refused rather than risking the stack. Drafts nest about ten levels.
constexpr std::size_t kMaxDepth = 500;

// Follows the document event by event. Only the members on the way to the text entries and the
// segments are looked at; every other value is skipped by counting its brackets.
class DraftHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DraftHandler> {
 public:
  using Ch = char;
  using Size = rapidjson::SizeType;

  explicit DraftHandler(ContentKept kept) : kept_(kept) {}

  bool Null() { return Passing() || Scalar(ValueOf(ContentValue::Kind::kNull)); }
  bool Bool(bool value) {
    return Passing() ||
           Scalar(ValueOf(value ? ContentValue::Kind::kTrue : ContentValue::Kind::kFalse));
  }
  // Numbers come as their text, converted only where kept.
  bool RawNumber(const Ch* text, Size length, bool) {
    return Passing() || Number(JsonNumber(std::string_view(text, length)));
  }
  bool String(const Ch* text, Size length, bool) {
    if (Passing()) return true;
    const std::string_view value(text, length);
    switch (want_) {
      case Want::kEntryId:
        draft_.texts.back().id = value;
        break;
      case Want::kTrackType:
        trackType_ = value;
        break;
      case Want::kMaterialId:
        CurrentSegment().materialId = value;
        break;
      case Want::kContent:
      case Want::kContentElement:
        return Scalar(StringValue(ValidUtf8(value)));
      default:
        break;
    }
    return Scalar(ContentValue{});
  }

  bool StartObject() {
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

  bool Key(const Ch* text, Size length, bool) {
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

  bool EndObject(Size) {
    --depth_;
    if (skip_ != 0) return Leave();
    if (places_.back() == Place::kTrack && trackType_ == "text")
      draft_.textTracks.push_back(TextTrack{std::move(trackSegments_)});
    if (places_.back() == Place::kEntry) FinishEntry(draft_.texts.back());
    places_.pop_back();
    return ValueDone();
  }

  bool StartArray() {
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

  bool EndArray(Size) {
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
    kTrackType,
    kMaterialId,
    kStart,
    kDuration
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

// This reader's string and number parts (see json_grammar.h).
namespace rapidjson {

template <>
template <>
void Reader::ParseStringToStream<kJsonFlags, UTF8<>, UTF8<>>(ChunkStream& is,
                                                             StackStream<char>& os) {
  const ParseResult result = ReadStringRest(is, os);
  if (result.IsError()) SetParseError(result.Code(), result.Offset());
}

template <>
template <>
void Reader::ParseNumber<kJsonFlags>(ChunkStream& is, DraftHandler& handler) {
  StackStream<char> text(stack_);
  ParseResult result = ReadNumberText(is, text);
  const SizeType length = static_cast<SizeType>(text.Length());
  if (!result.IsError() && !handler.RawNumber(text.Pop(), length, true))
    result = ParseResult(kParseErrorTermination, is.Tell());
  if (result.IsError()) SetParseError(result.Code(), result.Offset());
}

}  // namespace rapidjson

namespace {

DraftReading Read(ChunkStream& stream, ContentKept kept) {
  while (IsJsonSpace(stream.Peek())) stream.Take();
  if (stream.ReadFailed()) return Failure("could not be read");
  if (stream.AtEnd()) return Failure("is empty");
  if (stream.Peek() != '{' && stream.Peek() != '[')
    return Failure(
        "does not start like JSON; drafts of recent editor versions are encrypted, "
        "and those cannot be read");
  DraftHandler handler(kept);
  rapidjson::Reader reader;
  const rapidjson::ParseResult result = reader.Parse<kJsonFlags>(stream, handler);
  if (stream.ReadFailed()) return Failure("could not be read");
  if (handler.TooDeep())
    return Failure("is nested more than " + std::to_string(kMaxDepth) + " levels deep");
  if (!result)
    return Failure(std::string("is not valid JSON: ") + rapidjson::GetParseError_En(result.Code()) +
                   " (at byte offset " + std::to_string(result.Offset()) + ")");
  if (!handler.HasTexts()) return Failure("has no array materials.texts");
  DraftReading reading;
  reading.draft = handler.TakeDraft();
  return reading;
}

}  // namespace

DraftReading ReadDraft(std::FILE* file, ContentKept kept) {
  ChunkStream stream(file);
  return Read(stream, kept);
}

DraftReading ReadDraftText(std::string_view text, ContentKept kept) {
  ChunkStream stream(text);
  return Read(stream, kept);
}
