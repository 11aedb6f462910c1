#include "cli/command_line.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>

#include "cli/console.h"
#include "cli/draft_inputs.h"
#include "cli/files.h"
#include "cli/options.h"
#include "cli/output_encoding.h"
#include "cli/utf8_path.h"
#include "draft/cues.h"
#include "draft/draft_reader.h"
#include "draft/raw_text.h"
#include "draft/subtitle_formats.h"
#include "release/quill_version.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "quillmere-cli";

void Report(const std::string& name, const std::string& message) {
  WriteErrorLine(std::string(kProgram) + ": " + name + ": " + message);
}

// A text of the program's own (ASCII) on standard output.
void WriteText(const std::string& text) {
  if (StandardOutputIsConsole())
    WriteToConsole(text);
  else
    WriteStandardOutput(text);
}

int UsageError(const std::string& message) {
  WriteErrorLine(std::string(kProgram) + ": " + message);
  WriteErrorLine(std::string("Try '") + kProgram + " --help' for more information.");
  return 2;
}

// The subtitles of a draft in the chosen format, UTF-8, or why there are none; warnings of what
// was left out.
struct Subtitles {
  std::optional<std::string> text;
  std::vector<std::string> warnings;
  std::string error;
};

CueBuilding CuesOf(const Draft& draft, const Options& options) {
  if (!draft.textTracks.empty() || options.track != 0) return BuildCues(draft, options.track);
  CueBuilding building = UntimedTexts(draft);
  if (options.format != OutputFormat::kTxt)
    building.error = "has no text track, so no timing; nothing written for it";
  return building;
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

// The subtitles of the draft a file or standard input holds. The draft is gone before the text is
// made, and the cues once it is, so that the three are never all held at once.
Subtitles SubtitlesOf(const DraftInput& input, const Options& options) {
  // Only --raw writes the contents as they are stored.
  const ContentKept kept = options.raw ? ContentKept::kValueToo : ContentKept::kCleanText;
  DraftReading reading;
  if (input.file.empty()) {
    reading = ReadDraft(stdin, kept);
  } else {
    reading = ReadDraftFile(input.file, kept);
  }
  if (!reading.draft) return {std::nullopt, {}, reading.error};
  if (options.raw) return {RawText(*reading.draft), {}, {}};
  CueBuilding building = CuesOf(*reading.draft, options);
  reading.draft.reset();
  if (!building.error.empty())
    return {std::nullopt, std::move(building.warnings), std::move(building.error)};
  return {FormatText(building.cues, options.format), std::move(building.warnings), {}};
}

// A file name made of the project's name: characters that Windows refuses in names become "_".
std::string FileNameOf(std::string name) {
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 ||
        std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
      c = '_';
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name.empty() ? "draft" : name;
}

// Where the outputs go: standard output, one file, or one file each in a folder.
struct Destination {
  enum class Kind { kStandardOutput, kFile, kFolder } kind = Kind::kStandardOutput;
  fs::path path;
  std::set<std::string> usedNames;

  fs::path FileFor(const DraftInput& draft, OutputFormat format) {
    if (kind == Kind::kFile) return path;
    const std::string stem = FileNameOf(draft.projectName);
    std::string name = stem + FormatExtension(format);
    for (int n = 2; !usedNames.insert(name).second; ++n)
      name = stem + " (" + std::to_string(n) + ")" + FormatExtension(format);
    return path / PathFromUtf8(name);
  }
};

// One draft from its file to its output; false when it gave none.
bool Convert(const DraftInput& input, const Options& options, Destination& destination) {
  Subtitles subtitles = SubtitlesOf(input, options);
  for (const std::string& warning : subtitles.warnings) Report(input.name, "warning: " + warning);
  if (!subtitles.text) {
    Report(input.name, subtitles.error);
    return false;
  }
  if (destination.kind == Destination::Kind::kStandardOutput) {
    if (StandardOutputIsConsole()
            ? WriteToConsole(*subtitles.text)
            : WriteStandardOutput(
                  EncodeOutput(*std::move(subtitles.text), options.format, options.encoding)))
      return true;
    Report(input.name, "standard output cannot be written");
    return false;
  }
  const fs::path file = destination.FileFor(input, options.format);
  const std::string bytes =
      EncodeOutput(*std::move(subtitles.text), options.format, options.encoding);
  if (const std::string reason = WriteFileAtomically(file, bytes); !reason.empty()) {
    Report(input.name, "cannot write " + Utf8FromPath(file) + ": " + reason);
    return false;
  }
  return true;
}

bool EndsWithSeparator(const std::string& path) {
  return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments) {
  const OptionReading reading = ReadOptions(arguments);
  if (!reading.error.empty()) return UsageError(reading.error);
  const Options& options = reading.options;
  if (options.help) {
    WriteText(HelpText());
    return 0;
  }
  if (options.version) {
    WriteText(std::string(kProgram) + " " + QUILL_VERSION + "\n");
    return 0;
  }

  const DraftListing listing = ListDrafts(options.drafts);
  int standardInputs = 0;
  for (const DraftInput& draft : listing.drafts) standardInputs += draft.file.empty();
  if (standardInputs > 1) return UsageError("standard input (-) can be read only once");

  Destination destination;
  if (options.output) {
    destination.path = PathFromUtf8(*options.output);
    std::error_code error;
    const bool isFolder = fs::is_directory(destination.path, error);
    if (isFolder || listing.drafts.size() > 1 || EndsWithSeparator(*options.output)) {
      if (!isFolder && fs::exists(destination.path, error))
        return UsageError("-o " + *options.output +
                          " is a file, but several drafts need a folder for their outputs");
      destination.kind = Destination::Kind::kFolder;
    } else {
      destination.kind = Destination::Kind::kFile;
    }
  }

  bool failed = !listing.errors.empty();
  for (const std::string& error : listing.errors)
    WriteErrorLine(std::string(kProgram) + ": " + error);
  if (destination.kind == Destination::Kind::kFolder && !listing.drafts.empty()) {
    std::error_code error;
    fs::create_directories(destination.path, error);
    if (error) {
      Report(*options.output, "folder cannot be made: " + error.message());
      return 1;
    }
  }
  const bool showProgress = listing.drafts.size() > 1 && StandardErrorIsTerminal();
  for (std::size_t i = 0; i < listing.drafts.size(); ++i) {
    const DraftInput& draft = listing.drafts[i];
    if (showProgress)
      WriteErrorLine(std::string(kProgram) + ": [" + std::to_string(i + 1) + "/" +
                     std::to_string(listing.drafts.size()) + "] " + draft.name);
    if (!Convert(draft, options, destination)) failed = true;
  }
  return failed ? 1 : 0;
}
