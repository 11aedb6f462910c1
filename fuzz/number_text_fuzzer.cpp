// The number conversions against their rules. An input of eight bytes is the double's bits;
// any other input is read as a decimal text. IntToText takes the low 32 bits of the double's
// bits, so every input checks all three conversions.
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/number_text.h"

namespace {

// An empty text fails here, so a lone "-", an empty exponent or an empty fraction is refused.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Plain decimal digits without leading zeros, "-" in front of a negative value.
void CheckIntToText(std::int32_t value) {
  const Text text = IntToText(value);
  const std::string_view digits = value < 0 ? std::string_view(text).substr(1) : text;
  Require(!(value < 0) || text.front() == '-', "a negative integer starts with -", "", text);
  Require(AllDigits(digits) && (digits == "0" || digits.front() != '0'),
          "an integer is written as plain digits", "", text);
  // The longest is INT32_MIN, "-2147483648", which is 11 bytes.
  Require(text.size() <= 11, "an integer's text has at most 11 bytes", "", text);
  // strtoll reads into 64 bits, so the most negative value reads back without overflow.
  Require(std::strtoll(text.c_str(), nullptr, 10) == value, "the integer's text reads back", "",
          text);
}

// Truncation toward zero, then the low 32 bits of the two's complement; 0 outside 2^63.
void CheckDoubleToInt(double value) {
  const std::int32_t result = DoubleToInt(value);
  const std::string shown = std::to_string(value);
  // Written as a negated comparison so that NaN, for which every comparison is false, also lands
  // in this branch.
  if (!(std::fabs(value) < 0x1p63)) {
    Require(result == 0, "NaN, infinities and magnitudes from 2^63 give 0", "0",
            std::to_string(result));
    return;
  }
  // Example: 3e9 stays 3e9 here, lies at or above 2^31, and becomes 3e9 - 4294967296 =
  // -1294967296; -1.5 truncates to -1, gains 2^32, and drops back to -1.
  double low = std::fmod(std::trunc(value), 0x1p32);  // exact
  if (low < 0) low += 0x1p32;
  if (low >= 0x1p31) low -= 0x1p32;
  Require(result == static_cast<std::int32_t>(low), "the integer is the truncation modulo 2^32",
          shown, std::to_string(result));
}

// A parsed text as digits d1d2d3… standing for d1.d2d3… × 10^exponent, whichever form it was
// written in.
struct Written {
  bool negative = false;
  std::string digits;  // significant digits, no leading or trailing zeros
  int exponent = 0;    // of the first significant digit
  bool exponentForm = false;
};

// Reads a finite number text as this conversion writes it, checking its form on the way.
Written ReadWritten(const Text& text) {
  Written w;
  std::string_view rest = text;
  if (rest.starts_with('-')) {
    w.negative = true;
    rest.remove_prefix(1);
  }
  std::string_view mantissa = rest;
  const std::size_t e = rest.find('e');
  if (e != std::string_view::npos) {
    w.exponentForm = true;
    mantissa = rest.substr(0, e);
    const std::string_view exponent = rest.substr(e + 1);
    // At least four bytes: the sign and at least three digits, as in "e+020".
    Require(exponent.size() >= 4 && (exponent[0] == '+' || exponent[0] == '-') &&
                AllDigits(exponent.substr(1)),
            "the exponent has a sign and digits", "", text);
    const std::string_view magnitude = exponent.substr(1);
    // Three digits may start with zero, as in "020"; a longer exponent such as "1000" may not.
    Require(magnitude.size() == 3 || magnitude.front() != '0',
            "the exponent has three digits, more only when needed", "", text);
    w.exponent = std::atoi(std::string(magnitude).c_str()) * (exponent[0] == '-' ? -1 : 1);
  }
  // Without a point, substr(0, npos) keeps the whole mantissa and the fraction stays empty.
  const std::size_t point = mantissa.find('.');
  const std::string_view integral = mantissa.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
  Require(AllDigits(integral) && (integral == "0" || integral.front() != '0'),
          "the integral part is digits without leading zeros", "", text);
  // AllDigits also refuses an empty fraction, so a text such as "1." fails.
  Require(point == std::string_view::npos || (AllDigits(fraction) && fraction.back() != '0'),
          "a fraction has digits and no trailing zero", "", text);
  if (w.exponentForm) {
    Require(integral.size() == 1 && integral != "0", "the exponent form has one leading digit", "",
            text);
    w.digits = std::string(integral) + std::string(fraction);
  } else if (integral != "0") {
    // Example: "123.45" gives exponent 2 and digits "12345".
    w.exponent = static_cast<int>(integral.size()) - 1;
    w.digits = std::string(integral) + std::string(fraction);
  } else {
    const std::size_t zeros = fraction.find_first_not_of('0');
    Require(zeros != std::string_view::npos, "a nonzero value has a nonzero digit", "", text);
    // Example: "0.00123" has two zeros before the first significant digit, so the exponent is -3
    // and the digits are "123".
    w.exponent = -static_cast<int>(zeros) - 1;
    w.digits = std::string(fraction.substr(zeros));
  }
  // Example: "1200" keeps digits "12" with exponent 3.
  w.digits.erase(w.digits.find_last_not_of('0') + 1);
  return w;
}

void CheckDoubleToText(double value) {
  const Text text = DoubleToText(value);
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = std::signbit(value);
  if (std::isinf(value)) {
    Require(text == (negative ? "-1.#INF" : "1.#INF"), "an infinity's name", "", text);
    return;
  }
  if (std::isnan(value)) {
    constexpr std::uint64_t kQuiet = std::uint64_t{1} << 51;
    // The quiet bit is forced on, so a signaling NaN is named as the quiet one would be.
    const std::uint64_t fraction = (bits & ((std::uint64_t{1} << 52) - 1)) | kQuiet;
    // Only a negative NaN whose payload is zero apart from the quiet bit is "-1.#IND"; a positive
    // NaN is always "1.#QNAN".
    const char* name = negative ? (fraction == kQuiet ? "-1.#IND" : "-1.#QNAN") : "1.#QNAN";
    Require(text == name, "a NaN's name", name, text);
    return;
  }
  if (value == 0) {
    Require(text == "0", "zero of either sign is 0", "0", text);
    return;
  }
  Require(text.size() <= 20, "a number's text has at most 20 bytes", "", text);
  const Written w = ReadWritten(text);
  Require(w.negative == negative, "a minus sign exactly for negative values", "", text);
  Require(w.digits.size() <= 13, "at most 13 significant digits", "", text);
  // Example: 1e13 has exponent 13 and must use the exponent form, while 0.0001 has exponent -4 and
  // must be fixed.
  Require(w.exponentForm == (w.exponent < -4 || w.exponent >= 13),
          "fixed form exactly for decimal exponents from -4 to 12", "", text);
  // Within half a unit of the 13th digit (and what reading the text back adds).
  const double back = std::strtod(text.c_str(), nullptr);
  // The absolute term keeps the bound usable for subnormals, where the relative term alone is too
  // small.
  Require(std::fabs(back - value) <= 0.5002e-12 * std::fabs(value) + 0x1p-1073,
          "the text reads back within 13 significant digits", std::to_string(value), text);
  if (std::trunc(value) == value && std::fabs(value) < 1e13)
    Require(back == value && w.digits.size() <= static_cast<std::size_t>(w.exponent) + 1,
            "an integral value below 10^13 is written as its digits", "", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double value = 0;
  if (size == sizeof value) {
    // Exactly eight bytes are taken as the raw bits, so NaN payloads, infinities and subnormals
    // are all reachable.
    std::memcpy(&value, data, sizeof value);
  } else {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The copy adds the terminating NUL that strtod needs; text it cannot parse gives 0.
    value = std::strtod(text.c_str(), nullptr);
  }
  CheckDoubleToText(value);
  CheckDoubleToInt(value);
  // The conversion to int32 keeps only the low 32 bits of the double's bit pattern.
  CheckIntToText(static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(value)));
  return 0;
}
