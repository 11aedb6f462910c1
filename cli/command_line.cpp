#include "cli/command_line.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>

#include "cli/console.h"
#include "cli/draft_inputs.h"
#include "cli/draft_list.h"
#include "cli/options.h"
#include "draft/draft.h"
#include "draft/draft_reader.h"
#include "draft/project_draft.h"
#include "draft/text_ids.h"
#include "output/atomic_file.h"
#include "output/conversion.h"
#include "output/cue_choice.h"
#include "output/output_guard.h"
#include "output/output_names.h"
#include "platform/system_error_text.h"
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

// Says which file of a project folder was read, when its two candidates differ.
void ReportChoice(const DraftInput& input) {
  if (!input.other.empty())
    if (const std::string note = ChoiceNote(input.project, {input.file, input.other});
        !note.empty())
      Report(input.name, note);
}

// One draft from its file to its output (standard output when the path is empty); false when it
// gave none.
bool Convert(const DraftInput& input, const ConversionOptions& options, const fs::path& output) {
  ReportChoice(input);
  Conversion subtitles = input.file.empty() ? ConvertDraftStream(stdin, options)
                                            : ConvertDraftFile(input.file, options);
  for (const std::string& warning : subtitles.warnings) Report(input.name, "warning: " + warning);
  if (subtitles.noSubtitles) {
    Report(input.name, "warning: " + subtitles.error);
    return true;
  }
  if (!subtitles.text) {
    Report(input.name, subtitles.error);
    return false;
  }
  if (output.empty()) {
    if (StandardOutputIsConsole()
            ? WriteToConsole(*subtitles.text)
            : WriteStandardOutput(OutputFileBytes(*std::move(subtitles.text), options)))
      return true;
    Report(input.name, "standard output cannot be written");
    return false;
  }
  const std::string bytes = OutputFileBytes(*std::move(subtitles.text), options);
  if (const std::string reason = WriteFileAtomically(output, bytes); !reason.empty()) {
    Report(input.name, "cannot write " + Utf8FromPath(output) + ": " + reason);
    return false;
  }
  return true;
}

// Writes a text of the run's own (a list) on standard output, as subtitles are written.
bool WriteOutputText(std::string text, const ConversionOptions& options) {
  return StandardOutputIsConsole() ? WriteToConsole(text)
                                   : WriteStandardOutput(OutputFileBytes(std::move(text), options));
}

// The row of one draft for --list; none when it cannot be read, which is reported.
std::optional<DraftListRow> ListRow(const DraftInput& input, const ConversionOptions& options) {
  ReportChoice(input);
  const DraftReading reading = input.file.empty()
                                   ? ReadDraft(stdin, ContentKept::kCleanText)
                                   : ReadDraftFile(input.file, ContentKept::kCleanText);
  if (!reading.draft) {
    Report(input.name, reading.error);
    return std::nullopt;
  }
  CueCounts counts = CountCues(*reading.draft, options);
  for (const std::string& warning : DuplicateIdWarnings(*reading.draft))
    Report(input.name, "warning: " + warning);
  for (const std::string& warning : counts.warnings) Report(input.name, "warning: " + warning);
  if (!counts.error.empty()) {
    Report(input.name, counts.error);
    return std::nullopt;
  }
  return DraftListRow{input.projectName,
                      reading.draft->duration,
                      counts.cues,
                      counts.kinds,
                      std::move(counts.tracks),
                      input.file.empty() ? "-" : Utf8FromPath(input.file)};
}

// --list: a row for each draft that can be read, written once all are read; nothing else is
// written.
bool ListInMemory(const std::vector<DraftInput>& drafts, const ConversionOptions& options) {
  bool listed = true;
  std::vector<DraftListRow> rows;
  const bool showProgress = drafts.size() > 1 && StandardErrorIsTerminal();
  for (std::size_t i = 0; i < drafts.size(); ++i) {
    if (showProgress)
      WriteErrorLine(std::string(kProgram) + ": [" + std::to_string(i + 1) + "/" +
                     std::to_string(drafts.size()) + "] " + drafts[i].name);
    try {
      std::optional<DraftListRow> row = ListRow(drafts[i], options);
      if (row)
        rows.push_back(*std::move(row));
      else
        listed = false;
    } catch (const std::bad_alloc&) {
      Report(drafts[i].name, kNotEnoughMemory);
      listed = false;
    }
  }
  std::string text = options.format == OutputFormat::kCsv ? CsvList(rows) : AlignedList(rows);
  if (!WriteOutputText(std::move(text), options)) {
    WriteErrorLine(std::string(kProgram) + ": standard output cannot be written");
    return false;
  }
  return listed;
}

// Memory that runs out for one draft, in its conversion or its writing, fails that draft alone.
bool ConvertInMemory(const DraftInput& input, const ConversionOptions& options,
                     const fs::path& output) {
  try {
    return Convert(input, options, output);
  } catch (const std::bad_alloc&) {
    Report(input.name, kNotEnoughMemory);
    return false;
  }
}

// The output file of each draft, in the order of the drafts: the one file, or a file each in
// the folder, named after its project.
std::vector<fs::path> OutputFiles(const std::vector<DraftInput>& drafts, const fs::path& path,
                                  bool folder, OutputFormat format) {
  std::vector<fs::path> files;
  OutputFolderNames names;
  for (const DraftInput& draft : drafts)
    files.push_back(folder ? path / PathFromUtf8(names.NameFor(draft.projectName, format)) : path);
  return files;
}

// Why an output would replace a draft of the run or a file of the editor's; empty when none would.
std::string RefusedOutput(const std::vector<DraftInput>& drafts,
                          const std::vector<fs::path>& outputs) {
  OutputGuard guard;
  for (const DraftInput& draft : drafts)
    if (draft.file.empty())
      guard.AddStandardInput(draft.name);
    else
      guard.AddInput(draft.file, Utf8FromPath(draft.file));
  for (const fs::path& output : outputs)
    if (std::string refusal = guard.RefusalFor(output, Utf8FromPath(output)); !refusal.empty())
      return refusal;
  return {};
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

  // Every output is known, and checked, before anything is written.
  std::vector<fs::path> outputs(listing.drafts.size());
  bool toFolder = false;
  if (options.output) {
    const fs::path path = PathFromUtf8(*options.output);
    std::error_code error;
    const bool isFolder = fs::is_directory(path, error);
    // A folder of projects fills a folder, whatever number of projects it holds.
    toFolder = isFolder || listing.drafts.size() > 1 || listing.fromFolderOfProjects ||
               EndsWithSeparator(*options.output);
    if (toFolder && !isFolder && fs::exists(path, error))
      return UsageError("-o " + *options.output + " is a file, but " +
                        (listing.drafts.size() > 1
                             ? "several drafts need a folder for their outputs"
                             : "a folder of projects needs a folder for "
                               "its outputs"));
    outputs = OutputFiles(listing.drafts, path, toFolder, options.conversion.format);
    if (const std::string refusal = RefusedOutput(listing.drafts, outputs); !refusal.empty())
      return UsageError(refusal);
  }

  bool failed = !listing.errors.empty();
  for (const std::string& error : listing.errors)
    WriteErrorLine(std::string(kProgram) + ": " + error);
  if (options.list) return ListInMemory(listing.drafts, options.conversion) && !failed ? 0 : 1;
  if (toFolder && !listing.drafts.empty()) {
    std::error_code error;
    fs::create_directories(PathFromUtf8(*options.output), error);
    if (error) {
      Report(*options.output, "folder cannot be made: " + SystemErrorText(error));
      return 1;
    }
  }
  const bool showProgress = listing.drafts.size() > 1 && StandardErrorIsTerminal();
  for (std::size_t i = 0; i < listing.drafts.size(); ++i) {
    const DraftInput& draft = listing.drafts[i];
    if (showProgress)
      WriteErrorLine(std::string(kProgram) + ": [" + std::to_string(i + 1) + "/" +
                     std::to_string(listing.drafts.size()) + "] " + draft.name);
    if (!ConvertInMemory(draft, options.conversion, outputs[i])) failed = true;
  }
  return failed ? 1 : 0;
}
