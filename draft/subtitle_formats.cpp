/*
 * Renders cues as plain text, SubRip, WebVTT and CSV, all with CRLF line ends. Cue text holds LF
 * breaks, and AppendWithLineEnds turns each into CRLF as it writes. SubRip and WebVTT share
 * NumberedCues and differ only in the millisecond separator and whether text is escaped. CSV
 * quotes a text field only when it must.
 */
#include "draft/subtitle_formats.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Only LF is converted; a lone CR is copied as it stands.
void AppendWithLineEnds(std::string& out, std::string_view text) {
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
    out += text.substr(0, end);
    out += kLineEnd;
    text.remove_prefix(end + 1);
  }
  out += text;
}

std::string WithLineEnds(std::string_view text) {
  std::string out;
  AppendWithLineEnds(out, text);
  return out;
}

// Cue text as WebVTT reads it: "&", "<" and ">" are markup there.
std::string VttEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Example: 3723045 ms gives hours 1, minutes 62 % 60 = 2, seconds 3723 % 60 = 3 and milliseconds
// 045, so "01:02:03,045" with ','.
void AppendClockTime(std::string& out, std::int64_t milliseconds, char separator) {
  const auto digits = [&out](std::int64_t value, int count) {
    // Starts at 100 for three digits and at 10 for two, taking one digit per place.
    for (std::int64_t unit = count == 3 ? 100 : 10; unit != 0; unit /= 10)
      out += static_cast<char>('0' + value / unit % 10);
  };
  const std::int64_t hours = milliseconds / 3600000;
  // From 100 hours up the count is written in full: 360000000 ms gives "100:00:00".
  if (hours >= 0 && hours < 100) {
    digits(hours, 2);
  } else {
    const std::string text = std::to_string(hours);
    if (text.size() < 2) out += '0';
    out += text;
  }
  out += ':';
  digits(milliseconds / 60000 % 60, 2);
  out += ':';
  digits(milliseconds / 1000 % 60, 2);
  out += separator;
  digits(milliseconds % 1000, 3);
}

std::string NumberedCues(const std::vector<Cue>& cues, char separator, bool escape) {
  std::string out;
  for (std::size_t i = 0; i < cues.size(); ++i) {
    const Cue& cue = cues[i];
    out += std::to_string(i + 1);
    out += kLineEnd;
    AppendClockTime(out, cue.start, separator);
    out += " --> ";
    AppendClockTime(out, cue.end, separator);
    out += kLineEnd;
    // Text is escaped before its breaks become CRLF; the escaped temporary lives until the end of
    // this call.
    AppendWithLineEnds(out, escape ? std::string_view(VttEscaped(cue.text)) : cue.text);
    out += kLineEnd;
    // The blank line ends the cue.
    out += kLineEnd;
  }
  return out;
}

}  // namespace

std::string ClockTime(std::int64_t milliseconds, char separator) {
  std::string out;
  AppendClockTime(out, milliseconds, separator);
  return out;
}

std::string TxtText(const std::vector<Cue>& cues) {
  std::string out;
  for (const Cue& cue : cues) {
    AppendWithLineEnds(out, cue.text);
    out += kLineEnd;
  }
  return out;
}

std::string SrtText(const std::vector<Cue>& cues) { return NumberedCues(cues, ',', false); }

std::string VttText(const std::vector<Cue>& cues) {
  return "WEBVTT\r\n\r\n" + NumberedCues(cues, '.', true);
}

std::string CsvField(std::string_view text) {
  // Text without a comma, quote, CR or LF is written bare.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    // Each quote is doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvText(const std::vector<Cue>& cues) {
  std::string out = "index,start,end,text\r\n";
  for (std::size_t i = 0; i < cues.size(); ++i) {
    // Breaks become CRLF before quoting, so a cue of several lines stays one quoted field.
    out += std::to_string(i + 1) + "," + ClockTime(cues[i].start, '.') + "," +
           ClockTime(cues[i].end, '.') + "," + CsvField(WithLineEnds(cues[i].text)) + "\r\n";
  }
  return out;
}
