#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "draft/cues.h"

// The output files of the command line, in UTF-8 with CRLF line ends.

// HH:MM:SS followed by `separator` and milliseconds; the hours field widens past 99 hours.
std::string ClockTime(std::int64_t milliseconds, char separator);

// One subtitle a line; a subtitle of several lines keeps them.
std::string TxtText(const std::vector<Cue>& cues);
// SubRip: numbered cues with HH:MM:SS,mmm times.
std::string SrtText(const std::vector<Cue>& cues);
// WebVTT: its header, then numbered cues with HH:MM:SS.mmm times and escaped text.
std::string VttText(const std::vector<Cue>& cues);
// A header row, then index, start, end and text of every cue. (A UTF-8 file adds its byte-order
// mark.)
std::string CsvText(const std::vector<Cue>& cues);

// One CSV field, quoted when it holds a comma, a quote or a line break (RFC 4180).
std::string CsvField(std::string_view text);
