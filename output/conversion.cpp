#include "output/conversion.h"

#include <iterator>
#include <new>
#include <utility>

#include "draft/cues.h"
#include "draft/draft_reader.h"
#include "draft/raw_text.h"
#include "draft/subtitle_formats.h"
#include "draft/text_ids.h"
#include "output/cue_choice.h"
#include "output/output_encoding.h"

namespace {

// The cues to write; untimed ones only as plain text.
CueChoice CuesOf(const Draft& draft, const ConversionOptions& options) {
  CueChoice choice = ChooseCues(draft, options);
  if (!choice.timed && options.format != OutputFormat::kTxt)
    choice.building.error = "has no text track, so no timing; nothing written for it";
  return choice;
}

std::string FormatText(const std::vector<Cue>& cues, OutputFormat format) {
  switch (format) {
    case OutputFormat::kSrt:
      return SrtText(cues);
    case OutputFormat::kVtt:
      return VttText(cues);
    case OutputFormat::kCsv:
      return CsvText(cues);
    case OutputFormat::kTxt:
      break;
  }
  return TxtText(cues);
}

Conversion NoSubtitles(std::vector<std::string> warnings, bool ofKindsChosen = false) {
  return {std::nullopt, std::move(warnings),
          ofKindsChosen ? "has no subtitles of the kinds chosen; nothing written for it"
                        : "has no subtitles; nothing written for it",
          true};
}

// The draft is gone before the text is made, and the cues once it is, so that the three are
// never all held at once.
Conversion Converted(DraftReading reading, const ConversionOptions& options) {
  if (!reading.draft) return {std::nullopt, {}, std::move(reading.error)};
  const bool noTexts = reading.draft->texts.empty();
  if (options.raw) return noTexts ? NoSubtitles({}) : Conversion{RawText(*reading.draft), {}, {}};
  // Compound clips that the draft places may hold texts of their own.
  const bool usesNoText = noTexts && reading.draft->clipUses.empty();
  std::vector<std::string> warnings = DuplicateIdWarnings(*reading.draft);
  CueChoice choice = CuesOf(*reading.draft, options);
  reading.draft.reset();
  CueBuilding& building = choice.building;
  warnings.insert(warnings.end(), std::make_move_iterator(building.warnings.begin()),
                  std::make_move_iterator(building.warnings.end()));
  if (usesNoText || (building.error.empty() && building.cues.empty()))
    return NoSubtitles(std::move(warnings), !usesNoText && choice.otherKinds != 0);
  if (!building.error.empty())
    return {std::nullopt, std::move(warnings), std::move(building.error)};
  return {FormatText(building.cues, options.format), std::move(warnings), {}};
}

// Memory that runs out while one draft is converted fails that draft alone.
template <typename Read>
Conversion ConvertedInMemory(Read read, const ConversionOptions& options) {
  try {
    return Converted(read(), options);
  } catch (const std::bad_alloc&) {
    return {std::nullopt, {}, kNotEnoughMemory};
  }
}

// Only --raw writes the contents as they are stored.
ContentKept KeptFor(const ConversionOptions& options) {
  return options.raw ? ContentKept::kValueToo : ContentKept::kCleanText;
}

}  // namespace

Conversion ConvertDraftFile(const std::filesystem::path& file, const ConversionOptions& options) {
  return ConvertedInMemory([&] { return ReadDraftFile(file, KeptFor(options)); }, options);
}

Conversion ConvertDraftStream(std::FILE* stream, const ConversionOptions& options) {
  return ConvertedInMemory([&] { return ReadDraft(stream, KeptFor(options)); }, options);
}

std::string OutputFileBytes(std::string text, const ConversionOptions& options) {
  return EncodeOutput(std::move(text), options.format, options.encoding);
}
