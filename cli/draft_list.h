#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draft/text_kind.h"

// What --list shows of one draft. Texts are UTF-8.
struct DraftListRow {
  std::string name;
  std::optional<double> durationMicroseconds;
  std::size_t cues = 0;  // the cues the options choose
  std::array<std::size_t, kTextKindCount> kinds{};
  std::vector<std::size_t> tracks;  // the cues of each text track alone
  std::string file;                 // the file read
};

// A draft's duration as HH:MM:SS.mmm (the cues' times in CSV and WebVTT), rounded to the
// millisecond; empty when it is unknown, negative or absurd.
std::string DurationText(std::optional<double> microseconds);

// The columns a terminal gives the text: two for East Asian wide and full-width characters, none
// for combining marks, one for anything else (bytes that are no UTF-8 included).
std::size_t DisplayWidth(std::string_view utf8);

// The list as aligned text, a header line first: name, duration, cues, one column for each kind,
// one for each text track (as many as the draft with the most has), and the file. Names are
// padded to the columns a terminal shows; counts are right-aligned; "-" stands for what a draft
// lacks.
std::string AlignedList(const std::vector<DraftListRow>& rows);

// The same columns as CSV (RFC 4180, CRLF line ends), the duration also in microseconds.
std::string CsvList(const std::vector<DraftListRow>& rows);
