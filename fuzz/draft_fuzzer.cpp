// The draft reader on any bytes, then every cue builder and writer. For every input:
// - the reading of the text and the reading of a file agree, with the contents kept or not, and
//   so does the reading of a file where blanks move the input across the reader's chunk boundary;
// - the reader takes as JSON exactly what the reference reader takes, nested no deeper than the
//   reader allows (a bare value that looks like base64 may be called encrypted: it is no draft
//   either way);
// - every cue, warning, message and output text is valid UTF-8, and no cue has an empty line.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "draft/cues.h"
#include "draft/draft_reader.h"
#include "draft/raw_text.h"
#include "draft/root_meta.h"
#include "draft/subtitle_formats.h"
#include "draft/text_ids.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/reference_json.h"
#include "output/conversion.h"

namespace {

// The reader's deepest nesting of arrays and objects, and the size of the chunks in which it
// reads a file (draft/draft_reader.cpp, draft/json_stream.cpp). Seeds at the nesting limit tell
// when it moves.
constexpr std::size_t kMaxDepth = 500;
constexpr std::size_t kChunkSize = 1 << 16;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned first = byte(i);
    std::size_t length = 1;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (first < 0x80) {
    } else if (first >= 0xC2 && first <= 0xDF) {
      length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
      length = 3;
      if (first == 0xE0) low = 0xA0;
      if (first == 0xED) high = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
      length = 4;
      if (first == 0xF0) low = 0x90;
      if (first == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned next = byte(i + k);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

void RequireUtf8(std::string_view text, const char* what) {
  Require(IsValidUtf8(text), what, {}, text);
}

// The text as UTF-16 units, as the reference reader takes it: a UTF-16 file's units as they
// stand (an odd last byte is U+FFFD), otherwise UTF-8 after its byte-order mark, where each byte
// that starts no valid sequence is U+FFFD.
std::u16string ReferenceText(std::string_view bytes) {
  std::u16string units;
  const bool little = bytes.starts_with("\xFF\xFE");
  if (little || bytes.starts_with("\xFE\xFF")) {
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
      if (i + 1 == bytes.size()) {
        units += u'\uFFFD';
        break;
      }
      const auto a = static_cast<unsigned char>(bytes[i]);
      const auto b = static_cast<unsigned char>(bytes[i + 1]);
      units += static_cast<char16_t>(little ? b << 8 | a : a << 8 | b);
    }
    return units;
  }
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    std::size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    if (first >= 0x80 && !IsValidUtf8(bytes.substr(i, length))) {
      units += u'\uFFFD';
      ++i;
      continue;
    }
    char32_t code = length == 1 ? first : first & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k)
      code = code << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    if (code >= 0x10000) {
      units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      units += static_cast<char16_t>(code);
    }
    i += length;
  }
  return units;
}

// An open stream of the bytes (fmemopen refuses none on this system; an empty one is /dev/null).
template <typename Use>
auto WithFile(std::string_view bytes, Use use) {
  std::FILE* file = bytes.empty() ? std::fopen("/dev/null", "rb")
                                  : fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  if (file == nullptr) std::abort();
  auto result = use(file);
  std::fclose(file);
  return result;
}

DraftReading ReadFile(std::string_view bytes, ContentKept kept) {
  return WithFile(bytes, [&](std::FILE* file) { return ReadDraft(file, kept); });
}

// A reading written out whole, every text with its length, for comparing two of them. Without
// the values of the contents, which only one kind of reading keeps.
void Put(std::string& out, std::string_view text) {
  out += std::to_string(text.size());
  out += ':';
  out += text;
}

void PutNumber(std::string& out, const std::optional<double>& number) {
  char text[64] = "none";
  if (number) std::snprintf(text, sizeof text, "%a", *number);
  Put(out, text);
}

void PutContent(std::string& out, const ContentValue& value) {
  out += std::to_string(static_cast<int>(value.kind));
  PutNumber(out, value.number);
  Put(out, value.text);
  out += '[';
  for (const ContentValue& element : value.elements) PutContent(out, element);
  out += ']';
}

std::string Written(const DraftReading& reading, bool withContents) {
  std::string out = std::to_string(static_cast<int>(reading.failure));
  Put(out, reading.error);
  if (!reading.draft) return out;
  PutNumber(out, reading.draft->duration);
  for (const TextEntry& entry : reading.draft->texts) {
    out += "\ntext ";
    out += std::to_string(static_cast<int>(entry.kind));
    Put(out, entry.id);
    Put(out, entry.text);
    if (withContents)
      PutContent(out, entry.content);
    else
      out += std::to_string(static_cast<int>(entry.content.kind));
  }
  for (const TextTrack& track : reading.draft->textTracks) {
    out += "\ntrack";
    for (const Segment& segment : track.segments) {
      out += "\n segment ";
      Put(out, segment.materialId);
      PutNumber(out, segment.start);
      PutNumber(out, segment.duration);
    }
  }
  return out;
}

void RequireSame(const DraftReading& expected, const DraftReading& actual, bool withContents,
                 const char* what) {
  const std::string a = Written(expected, withContents), b = Written(actual, withContents);
  Require(a == b, what, a, b);
}

// Where an error says the input is corrupt: the digits after its "at byte offset ".
struct ErrorPlace {
  std::size_t start = 0, end = 0;
  std::size_t offset = 0;
};

std::optional<ErrorPlace> PlaceOf(std::string_view error) {
  constexpr std::string_view kAt = "at byte offset ";
  const std::size_t at = error.find(kAt);
  if (at == std::string::npos) return std::nullopt;
  ErrorPlace place;
  place.start = place.end = at + kAt.size();
  for (; place.end < error.size() && error[place.end] >= '0' && error[place.end] <= '9';
       ++place.end)
    place.offset = place.offset * 10 + static_cast<std::size_t>(error[place.end] - '0');
  return place;
}

// The error of a reading whose input had `shift` more bytes in front, as said of the input
// without them.
std::string ShiftedBack(std::string error, std::size_t shift) {
  const std::optional<ErrorPlace> place = PlaceOf(error);
  if (!place) return error;
  Require(place->offset >= shift, "an error within the blanks put in front", {}, error);
  return error.replace(place->start, place->end - place->start,
                       std::to_string(place->offset - shift));
}

// The input behind blanks, so that the first chunk of the file ends `inside` bytes into what
// follows the byte-order mark; nothing when the input is too large for that.
struct Moved {
  std::string bytes;
  std::size_t blanks = 0;
};

// Blanks enough for any input, made once: appending them one at a time costs more than the
// reading under the fuzzer's instrumentation.
const std::string& Blanks(std::string_view blank) {
  static const auto make = [](std::string_view unit) {
    std::string blanks(unit);
    while (blanks.size() < kChunkSize) blanks += std::string(blanks);
    return blanks;
  };
  static const std::string utf8 = make(" "), little = make({"\x20\x00", 2}),
                           big = make({"\x00\x20", 2});
  return blank == " " ? utf8 : blank[0] == ' ' ? little : big;
}

std::optional<Moved> MovedAcrossChunk(std::string_view input, std::size_t inside) {
  std::string_view mark, blank = " ";
  if (input.starts_with("\xFF\xFE")) {
    mark = input.substr(0, 2), blank = std::string_view("\x20\x00", 2);
  } else if (input.starts_with("\xFE\xFF")) {
    mark = input.substr(0, 2), blank = std::string_view("\x00\x20", 2);
  } else if (input.starts_with(kUtf8Mark)) {
    mark = kUtf8Mark;
  }
  const std::string_view rest = input.substr(mark.size());
  inside = inside % (rest.size() + 1) / blank.size() * blank.size();
  if (mark.size() + rest.size() >= kChunkSize) return std::nullopt;
  Moved moved;
  moved.blanks = kChunkSize - mark.size() - inside;
  moved.bytes.reserve(kChunkSize + rest.size());
  moved.bytes += mark;
  moved.bytes.append(Blanks(blank), 0, moved.blanks);
  moved.bytes += rest;
  return moved;
}

// Whether the reader took the input for JSON; nothing when it could not tell.
std::optional<bool> TakenForJson(const DraftReading& reading) {
  switch (reading.failure) {
    case ReadFailure::kNone:
      return true;
    case ReadFailure::kNotADraft:
      return !reading.error.starts_with("is nested more than");
    case ReadFailure::kEmpty:
    case ReadFailure::kEncrypted:
    case ReadFailure::kBeingSaved:
    case ReadFailure::kCorrupt:
      return false;
    default:
      return std::nullopt;
  }
}

void CheckVerdict(std::string_view input, const DraftReading& reading) {
  const std::optional<bool> taken = TakenForJson(reading);
  Require(taken.has_value(), "a reading of bytes in memory fails only for the bytes", {},
          reading.error);
  const std::optional<JsonValue> reference = ReadJson(ReferenceText(input), kMaxDepth);
  if (reading.failure == ReadFailure::kEncrypted && reference) {
    Require(
        reference->kind != JsonValue::Kind::kObject && reference->kind != JsonValue::Kind::kArray,
        "only a bare value that is JSON may be called encrypted");
    return;
  }
  Require(*taken == reference.has_value(),
          *taken ? "the reader takes what is no JSON (or is nested too deep)"
                 : "the reader refuses JSON",
          reading.error);
  if (reading.failure == ReadFailure::kCorrupt) {
    const std::optional<ErrorPlace> place = PlaceOf(reading.error);
    Require(place && place->end > place->start && place->offset <= input.size(),
            "a corrupt input is told where, within it", {}, reading.error);
  }
}

void CheckCues(const CueBuilding& building) {
  for (const Cue& cue : building.cues) {
    RequireUtf8(cue.text, "a cue's text is UTF-8");
    Require(!cue.text.empty() && cue.text.find('\r') == std::string::npos,
            "a cue has text and no carriage return", {}, cue.text);
    std::string_view rest = cue.text;
    for (;;) {
      const std::size_t end = rest.find('\n');
      Require(rest.substr(0, end).find_first_not_of(" \t") != std::string_view::npos,
              "no cue has an empty line", {}, cue.text);
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
    Require(cue.start >= 0 && cue.end >= cue.start, "a cue ends after it starts");
  }
  for (const std::string& warning : building.warnings) RequireUtf8(warning, "a warning is UTF-8");
  RequireUtf8(building.error, "a cue error is UTF-8");
  for (const auto& write : {TxtText, SrtText, VttText, CsvText})
    RequireUtf8(write(building.cues), "a subtitle file is UTF-8");
}

void CheckTimed(const Draft& draft) {
  const int tracks = static_cast<int>(draft.textTracks.size());
  // Every track of a few, and one past the last, which is an error.
  for (int track = 0; track <= tracks + 1; ++track) {
    if (track > 4 && track <= tracks) continue;
    const CueBuilding building = BuildCues(draft, track);
    CheckCues(building);
    Require(building.error.empty() == (track <= tracks), "only a missing track is an error", {},
            building.error);
    for (std::size_t i = 1; i < building.cues.size(); ++i)
      Require(building.cues[i - 1].start <= building.cues[i].start, "cues sorted by start");
  }
  const CueBuilding untimed = UntimedTexts(draft);
  CheckCues(untimed);
  Require(untimed.cues.size() <= draft.texts.size(), "one untimed cue at most for each entry");
}

// The command line's and the drafts window's conversion of the file, in both encodings.
void CheckConversions(std::string_view input, const DraftReading& reading) {
  const ConversionOptions choices[] = {
      {.format = OutputFormat::kTxt},
      {.format = OutputFormat::kSrt},
      {.format = OutputFormat::kVtt, .track = 1},
      {.format = OutputFormat::kCsv},
      {.format = OutputFormat::kTxt, .raw = true},
  };
  for (ConversionOptions options : choices) {
    const Conversion conversion =
        WithFile(input, [&](std::FILE* file) { return ConvertDraftStream(file, options); });
    RequireUtf8(conversion.error, "a conversion's error is UTF-8");
    for (const std::string& warning : conversion.warnings)
      RequireUtf8(warning, "a conversion's warning is UTF-8");
    if (!reading.draft)
      Require(!conversion.text && conversion.error == reading.error,
              "a draft that cannot be read converts to its reading's error", reading.error,
              conversion.error);
    if (!conversion.text) continue;
    RequireUtf8(*conversion.text, "a converted text is UTF-8");
    options.encoding = OutputEncoding::kUtf8;
    RequireUtf8(OutputFileBytes(*conversion.text, options), "a UTF-8 output file is UTF-8");
    options.encoding = OutputEncoding::kGbk;
    OutputFileBytes(*conversion.text, options);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = InputBytes(data, size);

  const DraftReading whole = ReadDraftText(input, ContentKept::kValueToo);
  const DraftReading clean = ReadDraftText(input, ContentKept::kCleanText);
  RequireSame(whole, clean, false, "keeping the contents changes nothing else");
  RequireSame(whole, ReadFile(input, ContentKept::kValueToo), true,
              "a file reads as its text (contents kept)");
  RequireSame(clean, ReadFile(input, ContentKept::kCleanText), false,
              "a file reads as its text (clean texts)");

  // The chunk boundary at a place that the input chooses.
  if (const std::optional<Moved> moved =
          MovedAcrossChunk(input, std::hash<std::string_view>()(input))) {
    DraftReading reading = ReadFile(moved->bytes, ContentKept::kCleanText);
    reading.error = ShiftedBack(std::move(reading.error), moved->blanks);
    // The look at whether a text is encrypted sees the bytes up to the end of the chunk: behind
    // blanks that fill nearly all of it, not enough to tell. The text is no draft either way.
    if ((clean.failure == ReadFailure::kEncrypted) != (reading.failure == ReadFailure::kEncrypted))
      Require(!clean.draft && !reading.draft, "only a text that is no draft looks encrypted");
    else
      RequireSame(clean, reading, false, "blanks in front and a chunk boundary change nothing");
  }

  CheckVerdict(input, whole);
  // The drafts folder's lists are read by RapidJSON's document: any bytes give a list or none.
  if (const auto projects = ReadRootMeta(input))
    for (const ProjectMeta& project : *projects)
      RequireUtf8(project.name, "a project's name is UTF-8");
  if (const auto project = ReadProjectMeta(input))
    RequireUtf8(project->name, "a project's name is UTF-8");
  RequireUtf8(whole.error, "a reading's error is UTF-8");
  if (whole.draft) {
    const Draft& draft = *whole.draft;
    for (const TextEntry& entry : draft.texts) {
      RequireUtf8(entry.id, "an entry's id is UTF-8");
      RequireUtf8(entry.text, "an entry's clean text is UTF-8");
    }
    for (const TextTrack& track : draft.textTracks)
      for (const Segment& segment : track.segments)
        RequireUtf8(segment.materialId, "a segment's material id is UTF-8");
    for (const std::string& warning : DuplicateIdWarnings(draft))
      RequireUtf8(warning, "a duplicate id warning is UTF-8");
    RequireUtf8(RawText(draft), "the raw text is UTF-8");
    CheckTimed(*clean.draft);
  }
  CheckConversions(input, clean);
  return 0;
}
