#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "output/conversion_options.h"

// The subtitles of one draft in the chosen format as UTF-8 text, or why there are none; warnings
// name what was left out, each a sentence of its own. A draft that uses no text entry at all has
// no subtitles: that is no failure of the draft, and no file is written for it.
struct Conversion {
  std::optional<std::string> text;
  std::vector<std::string> warnings;
  std::string error;         // why there is no text
  bool noSubtitles = false;  // no text because the draft has no subtitles: `error` says so
};

// The draft that a file holds, converted.
Conversion ConvertDraftFile(const std::filesystem::path& file, const ConversionOptions& options);

// The draft that an open stream holds (standard input), converted.
Conversion ConvertDraftStream(std::FILE* stream, const ConversionOptions& options);

// The bytes of an output file for a conversion's text: the text in the chosen encoding.
std::string OutputFileBytes(std::string text, const ConversionOptions& options);
