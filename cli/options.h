#pragma once

#include <optional>
#include <string>
#include <vector>

#include "output/conversion_options.h"

struct Options {
  ConversionOptions conversion;
  std::optional<std::string> output;  // -o FILE|FOLDER, UTF-8
  bool list = false;                  // --list: what each draft would give, written nowhere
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
