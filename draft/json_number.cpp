#include "draft/json_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a number that no double holds is too large rather than too small: the place of its
// first significant digit, counted from the decimal point, is above zero. The text is a valid
// JSON number; places saturate, as only their sign matters.
bool BeyondTheLargest(std::string_view text) {
  constexpr std::int64_t kFar = std::int64_t{1} << 40;
  std::size_t i = text.front() == '-' ? 1 : 0;
  std::int64_t place = 0;  // of the first significant digit; 0 while none is seen
  bool significant = false;
  for (; i < text.size() && IsDigit(text[i]); ++i)
    if (significant || text[i] != '0') {
      significant = true;
      if (place < kFar) ++place;
    }
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      if (significant) continue;
      if (text[i] != '0') significant = true;
      if (place > -kFar) --place;
    }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool minus = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    std::int64_t exponent = 0;
    for (; i < text.size(); ++i)
      if (exponent < kFar) exponent = exponent * 10 + (text[i] - '0');
    place += minus ? -exponent : exponent;
  }
  return place > 0;
}

}  // namespace

double JsonNumber(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc::result_out_of_range) return value;
  const double magnitude = BeyondTheLargest(text) ? std::numeric_limits<double>::infinity() : 0.0;
  return text.front() == '-' ? -magnitude : magnitude;
}
