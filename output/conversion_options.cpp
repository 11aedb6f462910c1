/*
 * Maps each output format to its file extension; txt, and any value no case names, gives ".txt".
 */
#include "output/conversion_options.h"

const char* FormatExtension(OutputFormat format) {
  switch (format) {
    case OutputFormat::kSrt:
      return ".srt";
    case OutputFormat::kVtt:
      return ".vtt";
    case OutputFormat::kCsv:
      return ".csv";
    case OutputFormat::kTxt:
      break;
  }
  return ".txt";
}
