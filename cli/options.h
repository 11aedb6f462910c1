#pragma once

#include <optional>
#include <string>
#include <vector>

enum class OutputFormat { kTxt, kSrt, kVtt, kCsv };
enum class OutputEncoding { kDefault, kUtf8, kGbk };

struct Options {
  OutputFormat format = OutputFormat::kTxt;
  int track = 0;  // 0: every text track
  bool raw = false;
  std::optional<std::string> output;  // -o FILE|FOLDER, UTF-8
  OutputEncoding encoding = OutputEncoding::kDefault;
  bool help = false;
  bool version = false;
  std::vector<std::string> drafts;  // UTF-8; "-" is standard input
};

// Options, or the usage error that refuses them.
struct OptionReading {
  Options options;
  std::string error;
};

// Reads the arguments that follow the program's name.
OptionReading ReadOptions(const std::vector<std::string>& arguments);

std::string HelpText();

// The file name extension of a format, with its dot.
const char* FormatExtension(OutputFormat format);
