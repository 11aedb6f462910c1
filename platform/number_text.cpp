#include "platform/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 51;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;
constexpr int kExponentOnes = 0x7FF;

// A positive magnitude d1.d2d3... x 10^exponent, digits as characters.
struct Decimal {
  Text digits;
  int exponent = 0;
};

// Every decimal digit of a positive finite value: the exact decimal of a double has at most 767
// significant digits, and std::to_chars writes them all when asked for more.
Decimal ExactDecimal(double magnitude) {
  char buffer[800];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 780)
          .ptr;
  const std::string_view exact(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t e = exact.find('e');
  Decimal decimal;
  decimal.digits = Text(exact.substr(0, 1)) + Text(exact.substr(2, e - 2));
  const std::size_t exponentStart = e + (exact[e + 1] == '+' ? 2 : 1);
  std::from_chars(exact.data() + exponentStart, exact.data() + exact.size(), decimal.exponent);
  return decimal;
}

// Keeps count significant digits: a dropped first digit of 5 or more raises the last kept digit,
// carries propagating; an all-nines number becomes 1 followed by zeros one decade higher.
void RoundHalfUp(Decimal& decimal, std::size_t count) {
  if (decimal.digits.size() > count) {
    const bool up = decimal.digits[count] >= '5';
    decimal.digits.resize(count);
    if (up) {
      std::size_t i = count;
      while (i > 0 && decimal.digits[i - 1] == '9') decimal.digits[--i] = '0';
      if (i == 0) {
        decimal.digits[0] = '1';
        ++decimal.exponent;
      } else {
        ++decimal.digits[i - 1];
      }
    }
  }
  decimal.digits.resize(count, '0');
}

// Drops trailing zeros after a decimal point, then the point if nothing follows it.
Text WithoutTrailingZeros(Text text) {
  if (text.find('.') == Text::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// Writes 13 significant digits in fixed form for exponents -4 to 12, in exponent form otherwise.
Text Format(const Decimal& decimal) {
  const Text& digits = decimal.digits;
  const int exponent = decimal.exponent;
  if (exponent < -4 || exponent >= 13) {
    Text text = WithoutTrailingZeros(digits.substr(0, 1) + "." + digits.substr(1));
    char buffer[4];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::abs(exponent)).ptr;
    const Text magnitude(buffer, end);
    text += exponent < 0 ? "e-" : "e+";
    text += Text(3 - std::min<std::size_t>(3, magnitude.size()), '0') + magnitude;
    return text;
  }
  if (exponent >= 0) {
    const auto integral = static_cast<std::size_t>(exponent) + 1;
    return WithoutTrailingZeros(digits.substr(0, integral) + "." + digits.substr(integral));
  }
  return WithoutTrailingZeros("0." + Text(-exponent - 1, '0') + digits);
}

// Infinities by sign; NaNs are quieted first, and the one invalid operations produce (sign set,
// only the quiet bit) gets its own name.
Text NonFiniteText(std::uint64_t bits) {
  const bool negative = (bits & kSignBit) != 0;
  const std::uint64_t fraction = bits & kFractionMask;
  if (fraction == 0) return negative ? "-1.#INF" : "1.#INF";
  if (negative && (fraction | kQuietBit) == kQuietBit) return "-1.#IND";
  return negative ? "-1.#QNAN" : "1.#QNAN";
}

}  // namespace

Text IntToText(std::int32_t value) {
  char buffer[11];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return Text(buffer, end);
}

Text DoubleToText(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biasedExponent = static_cast<int>(bits >> 52) & kExponentOnes;
  const std::uint64_t fraction = bits & kFractionMask;
  if (biasedExponent == kExponentOnes) return NonFiniteText(bits);
  if (biasedExponent == 0 && fraction == 0) return "0";

  Decimal decimal = ExactDecimal(std::fabs(value));
  RoundHalfUp(decimal, 17);
  RoundHalfUp(decimal, 13);
  const Text text = Format(decimal);
  return (bits & kSignBit) != 0 ? "-" + text : text;
}

std::int32_t DoubleToInt(double value) {
  if (!(std::fabs(value) < 0x1p63)) return 0;  // also NaN
  // Truncates toward zero; the narrowing keeps the low 32 bits of the two's-complement form.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(value));
}
