#pragma once

#include "draft/text_kind.h"

enum class OutputFormat { kTxt, kSrt, kVtt, kCsv };
enum class OutputEncoding { kDefault, kUtf8, kGbk };

// What one conversion of a draft makes: the same for the command line and the drafts window, so
// that both write the same bytes for the same choices.
struct ConversionOptions {
  OutputFormat format = OutputFormat::kTxt;
  OutputEncoding encoding = OutputEncoding::kDefault;
  int track = 0;    // 0: every text track
  TextKinds kinds;  // every kind unless narrowed
  bool raw = false;
};

// The file name extension of a format, with its dot.
const char* FormatExtension(OutputFormat format);
