/*
 * Reads the arguments into Options in one pass, then checks the combinations it refuses. Each
 * argument is a draft, a switch without a value, or an option whose value is attached with '=' or
 * taken from the next argument. The first problem returns an OptionReading holding only the error,
 * with default options. formatGiven, kindGiven and outputGiven record what was given explicitly,
 * so the later checks can tell a default from a choice. Help and version end the checks early, so
 * they work without any draft.
 */
#include "cli/options.h"

#include <charconv>
#include <string_view>

namespace {

// Folds ASCII letters only; other bytes, UTF-8 included, stay as they are.
std::string Lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// E.g. "SRT" and "srt" both give kSrt; any other name gives nothing, which ReadOptions turns into
// a usage error.
std::optional<OutputFormat> FormatNamed(std::string_view name) {
  const std::string lower = Lowercase(name);
  if (lower == "txt") return OutputFormat::kTxt;
  if (lower == "srt") return OutputFormat::kSrt;
  if (lower == "vtt") return OutputFormat::kVtt;
  if (lower == "csv") return OutputFormat::kCsv;
  return std::nullopt;
}

// Two spellings are accepted for each encoding, in any ASCII case.
std::optional<OutputEncoding> EncodingNamed(std::string_view name) {
  const std::string lower = Lowercase(name);
  if (lower == "utf-8" || lower == "utf8") return OutputEncoding::kUtf8;
  if (lower == "gbk" || lower == "cp936") return OutputEncoding::kGbk;
  return std::nullopt;
}

constexpr const char* kKindNames = "subtitle, text, lyrics or other, separated by commas";

// `kinds` with those that a --kind value names, or the name that is none.
std::optional<TextKinds> KindsNamed(std::string_view names, TextKinds kinds, std::string& unknown) {
  // Splits on commas, one name per pass. The last piece has no comma, so substr(0, npos) takes the
  // rest. An empty piece, as in "subtitle," or ",text", is looked up like any other name.
  while (true) {
    const std::size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    const std::optional<TextKind> kind = TextKindNamed(name);
    if (!kind) {
      // The name is copied out before returning, since `names` only views the caller's string.
      unknown = name;
      return std::nullopt;
    }
    kinds.Add(*kind);
    if (comma == std::string_view::npos) return kinds;
    names.remove_prefix(comma + 1);
  }
}

// The options stay default and only the error is set; ReadOptions signals success with an empty
// error.
OptionReading Refused(std::string error) {
  OptionReading reading;
  reading.error = std::move(error);
  return reading;
}

}  // namespace

OptionReading ReadOptions(const std::vector<std::string>& arguments) {
  OptionReading reading;
  Options& options = reading.options;
  ConversionOptions& conversion = options.conversion;
  bool formatGiven = false;
  bool kindGiven = false;
  bool outputGiven = false;
  bool onlyDrafts = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // A lone "-" means standard input and is therefore a draft. After "--", every argument is a
    // draft, even one that starts with '-'.
    if (onlyDrafts || argument == "-" || !argument.starts_with("-")) {
      options.drafts.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      onlyDrafts = true;
      continue;
    }
    // "--name=value" is the same as "--name value".
    std::optional<std::string> attached;
    // Only long options split at '='. "-o=x" stays whole, matches no option and is refused as
    // unknown.
    if (const std::size_t equals = argument.find('=');
        argument.starts_with("--") && equals != std::string_view::npos) {
      attached = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
    }
    // Gives the attached value, or else consumes the next argument by advancing i, so the loop
    // skips that argument. E.g. "-f srt" reads "srt"; "--format" as the last argument gives
    // nothing. The next argument is taken even if it starts with '-'.
    const auto value = [&]() -> std::optional<std::string> {
      if (attached) return attached;
      if (i + 1 < arguments.size()) return arguments[++i];
      return std::nullopt;
    };
    // A switch given a value, such as "--raw=1", matches no branch and falls through to the
    // unknown-option error.
    const auto takesNoValue = [&] { return !attached; };
    if ((argument == "--help" || argument == "-h") && takesNoValue()) {
      options.help = true;
    } else if ((argument == "--version" || argument == "-V") && takesNoValue()) {
      options.version = true;
    } else if (argument == "--raw" && takesNoValue()) {
      conversion.raw = true;
    } else if (argument == "--list" && takesNoValue()) {
      options.list = true;
    } else if (argument == "--kind" || argument == "-k") {
      const std::optional<std::string> names = value();
      if (!names) return Refused(std::string("option --kind needs a value: ") + kKindNames);
      std::string unknown;
      // Given more than once, the kinds add up.
      const std::optional<TextKinds> kinds =
          KindsNamed(*names, kindGiven ? conversion.kinds : TextKinds::None(), unknown);
      if (!kinds)
        return Refused("unknown kind '" + unknown + "' in --kind " + *names + ": use " +
                       kKindNames);
      conversion.kinds = *kinds;
      kindGiven = true;
    } else if (argument == "--format" || argument == "-f") {
      const std::optional<std::string> name = value();
      if (!name) return Refused("option --format needs a value: txt, srt, vtt or csv");
      const std::optional<OutputFormat> format = FormatNamed(*name);
      if (!format) return Refused("unknown format '" + *name + "': use txt, srt, vtt or csv");
      conversion.format = *format;
      formatGiven = true;
    } else if (argument == "--track" || argument == "-t") {
      const std::optional<std::string> number = value();
      if (!number) return Refused("option --track needs a track number, 1 or more");
      int track = 0;
      // from_chars must consume the whole value, and the result must be 1 or more. So "2x", "+1",
      // "0" and a number too large for int are all refused.
      const auto [end, error] =
          std::from_chars(number->data(), number->data() + number->size(), track);
      if (error != std::errc() || end != number->data() + number->size() || track < 1)
        return Refused("bad track number '" + *number + "': give 1 or more");
      conversion.track = track;
    } else if (argument == "--output" || argument == "-o") {
      const std::optional<std::string> path = value();
      // An empty path, as from "--output=", is refused.
      if (!path || path->empty()) return Refused("option -o needs a file or folder name");
      // Only a real path counts as given. "-o -" selects standard output, which --list still
      // accepts.
      outputGiven = *path != "-";
      // "-" is standard output, as for most programs.
      if (*path == "-")
        options.output.reset();
      else
        options.output = *path;
    } else if (argument == "--encoding" || argument == "-e") {
      const std::optional<std::string> name = value();
      if (!name) return Refused("option --encoding needs a value: utf-8 or gbk");
      const std::optional<OutputEncoding> encoding = EncodingNamed(*name);
      if (!encoding) return Refused("unknown encoding '" + *name + "': use utf-8 or gbk");
      conversion.encoding = *encoding;
    } else {
      // Echoes the argument as typed, "=value" included, since `argument` was cut at '='. In this
      // branch i has not moved, so arguments[i] is still that argument.
      return Refused("unknown option '" + std::string(arguments[i]) + "'");
    }
  }
  // Help and version skip every later check, the missing-draft check included.
  if (options.help || options.version) return reading;
  // With --raw, --format is refused only when given and not txt, so an explicit "--format txt"
  // passes.
  if (conversion.raw && formatGiven && conversion.format != OutputFormat::kTxt)
    return Refused("--raw writes the window's plain text; it takes no --format but txt");
  if (conversion.raw && conversion.track != 0)
    return Refused("--raw reads materials.texts, not tracks; it takes no --track");
  if (conversion.raw && kindGiven)
    return Refused("--raw writes every text entry as stored; it takes no --kind");
  if (options.list) {
    if (conversion.raw) return Refused("--list counts cues; it takes no --raw");
    if (conversion.format != OutputFormat::kTxt && conversion.format != OutputFormat::kCsv)
      return Refused("--list writes its list as text or csv; it takes no other --format");
    if (outputGiven) return Refused("--list writes its list on standard output; it takes no -o");
  }
  // Checked last, so a bad option or combination is reported before a missing draft.
  if (options.drafts.empty()) return Refused("no draft given");
  return reading;
}

// Must stay in step with ReadOptions: the option names, the values and the combinations refused.
std::string HelpText() {
  return R"(Usage: quillmere-cli [OPTIONS] DRAFT...
Writes the subtitles of video editor drafts as text, SubRip, WebVTT or CSV.

Each DRAFT is a draft file (JSON); a project folder holding draft_content.json
or draft_info.json, or its live timeline in Timelines/ (the newer file is read);
a folder of project folders (each project, in name order); or - for standard
input.

Options:
  -f, --format FORMAT    txt (default): one subtitle a line, in timeline order;
                         srt, vtt: numbered cues with their times;
                         csv: index, start, end and text of every cue
  -t, --track N          only the N-th text track of the main timeline (default:
                         all, with those of compound clips, merged by time)
  -k, --kind KINDS       only texts of these kinds, separated by commas:
                         subtitle (recognized from speech), text (typed
                         titles), lyrics, other (default: all kinds)
      --raw              the content of every text entry as stored, as the
                         window's extraction writes it
  -o, --output PATH      a file for one draft; a folder for several or for a
                         folder of projects, one file per project, named after
                         the project; - is standard output
  -e, --encoding NAME    utf-8 (default; txt on Windows follows the system
                         code page) or gbk
      --list             write nothing, but list each draft: its name,
                         duration, cues (of the track and kinds chosen), of
                         each kind, of each text track, and the file read;
                         as aligned text, or CSV with --format csv
  -h, --help             show this help and exit
  -V, --version          show the version and exit

Subtitles stored as JSON text or as tagged text are written clean. A draft
without text tracks gives its texts in stored order as txt, and no srt, vtt
or csv; a draft without any subtitle gives a warning and no file. Problems
are reported on standard error; the other drafts still run.

No output replaces a draft of the run or a file the editor keeps in a
project folder: such a run writes nothing.

Exit status: 0 when every draft gave its output, 1 when any failed, 2 for a
usage error (or an output that would replace a draft).
)";
}
