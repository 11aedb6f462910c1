#include "cli/command_line.h"

#include <cstdio>
#include <filesystem>
#include <new>

#include "cli/console.h"
#include "cli/draft_inputs.h"
#include "cli/options.h"
#include "draft/draft.h"
#include "output/atomic_file.h"
#include "output/conversion.h"
#include "output/output_names.h"
#include "platform/utf8_path.h"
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

// Where the outputs go: standard output, one file, or one file each in a folder.
struct Destination {
  enum class Kind { kStandardOutput, kFile, kFolder } kind = Kind::kStandardOutput;
  fs::path path;
  OutputFolderNames names;

  fs::path FileFor(const DraftInput& draft, OutputFormat format) {
    if (kind == Kind::kFile) return path;
    return path / PathFromUtf8(names.NameFor(draft.projectName, format));
  }
};

// One draft from its file to its output; false when it gave none.
bool Convert(const DraftInput& input, const ConversionOptions& options, Destination& destination) {
  Conversion subtitles = input.file.empty() ? ConvertDraftStream(stdin, options)
                                            : ConvertDraftFile(input.file, options);
  for (const std::string& warning : subtitles.warnings) Report(input.name, "warning: " + warning);
  if (!subtitles.text) {
    Report(input.name, subtitles.error);
    return false;
  }
  if (destination.kind == Destination::Kind::kStandardOutput) {
    if (StandardOutputIsConsole()
            ? WriteToConsole(*subtitles.text)
            : WriteStandardOutput(OutputFileBytes(*std::move(subtitles.text), options)))
      return true;
    Report(input.name, "standard output cannot be written");
    return false;
  }
  const fs::path file = destination.FileFor(input, options.format);
  const std::string bytes = OutputFileBytes(*std::move(subtitles.text), options);
  if (const std::string reason = WriteFileAtomically(file, bytes); !reason.empty()) {
    Report(input.name, "cannot write " + Utf8FromPath(file) + ": " + reason);
    return false;
  }
  return true;
}

// Memory that runs out for one draft, in its conversion or its writing, fails that draft alone.
bool ConvertInMemory(const DraftInput& input, const ConversionOptions& options,
                     Destination& destination) {
  try {
    return Convert(input, options, destination);
  } catch (const std::bad_alloc&) {
    Report(input.name, kNotEnoughMemory);
    return false;
  }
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
    if (!ConvertInMemory(draft, options.conversion, destination)) failed = true;
  }
  return failed ? 1 : 0;
}
