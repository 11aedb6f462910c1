#include "draft/draft_reader.h"

#include <functional>
#include <new>
#include <string>
#include <utility>

#include "draft/draft_json.h"
#include "draft/encrypted_text.h"
#include "draft/json_error_words.h"
#include "draft/json_grammar.h"
#include "draft/json_stream.h"
#include "draft/utf16.h"

namespace {

DraftReading Failure(ReadFailure failure, std::string error) {
  DraftReading reading;
  reading.failure = failure;
  reading.error = std::move(error);
  return reading;
}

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
  KeptDraft keptDraft;
  const rapidjson::ParseResult result = ReadDraftJson(stream, kept, keptDraft);
  if (stream.ReadFailed()) return Failure(ReadFailure::kCannotRead, "could not be read");
  if (keptDraft.tooDeep)
    return Failure(ReadFailure::kNotADraft,
                   "is nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
  // The reader stops at the error; at the end of the bytes, the text was cut short.
  if (!result && stream.AtEnd()) return Failure(ReadFailure::kBeingSaved, std::string(kBeingSaved));
  if (!result)
    return Failure(ReadFailure::kCorrupt, "is corrupt: at byte offset " +
                                              std::to_string(fileOffset(result.Offset())) + ", " +
                                              std::string(JsonErrorWords(result.Code())));
  if (!keptDraft.hasTexts) return Failure(ReadFailure::kNotADraft, "has no array materials.texts");
  DraftReading reading;
  reading.draft = std::move(keptDraft.draft);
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
