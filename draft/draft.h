#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "draft/text_kind.h"

// What the command line keeps of a draft: the entries of `materials.texts`, the text templates,
// the compound clips, the segments of the text tracks and those that place a compound clip,
// nothing else. Every text is UTF-8, invalid sequences already replaced.

// A `content` value as the draft holds it. Objects keep no members: their plain-text form is the
// same whatever they hold.
struct ContentValue {
  enum class Kind { kMissing, kNull, kFalse, kTrue, kNumber, kString, kObject, kArray };
  Kind kind = Kind::kMissing;
  double number = 0;
  std::string text;
  std::vector<ContentValue> elements;
};

// An entry of `materials.texts`. Its clean text is made while the draft is read; its content is
// kept only when asked for, since it may be many times larger.
struct TextEntry {
  std::string id;
  ContentValue content;  // only its kind unless the content was kept
  std::string text;      // the clean text of the content
  TextKind kind = TextKind::kOther;
};

// Longer than any real timeline (about eleven years), in microseconds: a time beyond it is a
// broken number.
inline constexpr double kMaxMicroseconds = 100000.0 * 3600 * 1000000;

// Times in microseconds; empty when the segment lacks them or holds something other than a
// number.
struct Segment {
  std::string materialId;
  std::optional<double> start;
  std::optional<double> duration;
};

struct TextTrack {
  std::vector<Segment> segments;
};

// An entry of `materials.text_templates`: the ids of the text entries that its
// `text_info_resources` name, in order; empty for a resource that names none.
struct TextTemplate {
  std::string id;
  std::vector<std::string> textIds;
};

// A segment, on a track of any type, that places a compound clip: the part of the clip's timeline
// that `source_timerange` gives shows at `target_timerange`, `speed` times as fast. Times in
// microseconds, empty when missing or no number.
struct ClipUse {
  std::string clipId;
  std::optional<double> start;
  std::optional<double> duration;
  std::optional<double> sourceStart;
  std::optional<double> sourceDuration;
  std::optional<double> speed;
};

struct CompoundClip;

struct Draft {
  std::vector<TextEntry> texts;
  std::vector<TextTrack> textTracks;
  std::vector<TextTemplate> templates;
  std::vector<CompoundClip> clips;
  std::vector<ClipUse> clipUses;   // only those that name one of `clips`
  std::optional<double> duration;  // the draft's own `duration`, in microseconds
};

// Compound clips nest no deeper than this below the main timeline; a deeper one is kept without
// its draft.
inline constexpr std::size_t kMaxClipDepth = 8;

// An entry of `materials.drafts` of type "combination": a whole draft of its own.
struct CompoundClip {
  std::string id;
  bool tooDeep = false;  // its draft was nested too deep to be read
  Draft draft;
};

// What a reading keeps of each `content`: its clean text always, the value itself when asked.
enum class ContentKept { kCleanText, kValueToo };

// Why a draft could not be read, for front ends that act on the kind of failure.
enum class ReadFailure {
  kNone,
  kCannotOpen,
  kCannotRead,  // the system failed while the file was read
  kEmpty,       // nothing but blanks
  kEncrypted,   // no JSON, but the text that the editor's encryption gives
  kBeingSaved,  // JSON that ends early, as while the editor writes it
  kCorrupt,     // any other error of JSON
  kNotADraft,   // valid JSON, but no draft
  kOutOfMemory,
};

// What is said of a draft that does not fit in memory, wherever memory ran out.
inline constexpr const char* kNotEnoughMemory = "is too large: not enough memory to read it";

// A draft, or why there is none. `error` is a sentence that follows the draft's name.
struct DraftReading {
  std::optional<Draft> draft;
  ReadFailure failure = ReadFailure::kNone;
  std::string error;
};
