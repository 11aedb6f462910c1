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
#include "draft/subtitle_formats.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "quillmere-cli";

#ifndef QUILL_VERSION
#define QUILL_VERSION "0.0.0"
#endif

void Report(const std::string& name, const std::string& message) {
  WriteErrorLine(std::string(kProgram) + ": " + name + ": " + message);
}

int UsageError(const std::string& message) {
  WriteErrorLine(std::string(kProgram) + ": " + message);
  WriteErrorLine(std::string("Try '") + kProgram + " --help' for more information.");
  return 2;
}

// The subtitles of a draft in the chosen format, UTF-8, or why there are none.
struct Subtitles {
  std::optional<std::string> text;
  CueBuilding building;
};

Subtitles SubtitlesOf(const Draft& draft, const Options& options) {
  Subtitles subtitles;
  if (options.raw) {
    subtitles.text = RawText(draft);
    return subtitles;
  }
  if (draft.textTracks.empty() && options.track == 0) {
    subtitles.building = UntimedTexts(draft);
    if (options.format != OutputFormat::kTxt) {
      subtitles.building.error = "has no text track, so no timing; nothing written for it";
      return subtitles;
    }
  } else {
    subtitles.building = BuildCues(draft, options.track);
    if (!subtitles.building.error.empty()) return subtitles;
  }
  const std::vector<Cue>& cues = subtitles.building.cues;
  switch (options.format) {
    case OutputFormat::kTxt:
      subtitles.text = TxtText(cues);
      break;
    case OutputFormat::kSrt:
      subtitles.text = SrtText(cues);
      break;
    case OutputFormat::kVtt:
      subtitles.text = VttText(cues);
      break;
    case OutputFormat::kCsv:
      subtitles.text = CsvText(cues);
      break;
  }
  return subtitles;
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
  DraftReading reading;
  if (input.file.empty()) {
    reading = ReadDraft(stdin);
  } else {
    const FileOwner file = OpenForReading(input.file);
    if (!file) {
      Report(input.name, "cannot be opened");
      return false;
    }
    reading = ReadDraft(file.get());
  }
  if (!reading.draft) {
    Report(input.name, reading.error);
    return false;
  }
  const Subtitles subtitles = SubtitlesOf(*reading.draft, options);
  for (const std::string& warning : subtitles.building.warnings)
    Report(input.name, "warning: " + warning);
  if (!subtitles.text) {
    Report(input.name, subtitles.building.error);
    return false;
  }
  const std::string bytes = EncodeOutput(*subtitles.text, options.format, options.encoding);
  if (destination.kind == Destination::Kind::kStandardOutput) {
    if (WriteStandardOutput(bytes, *subtitles.text)) return true;
    Report(input.name, "standard output cannot be written");
    return false;
  }
  const fs::path file = destination.FileFor(input, options.format);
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
    const std::string help = HelpText();
    WriteStandardOutput(help, help);
    return 0;
  }
  if (options.version) {
    const std::string version = std::string(kProgram) + " " + QUILL_VERSION + "\n";
    WriteStandardOutput(version, version);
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
