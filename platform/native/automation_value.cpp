/*
 * Converts script results to the truth, text or number that a call by name wants, and reads number
 * text the way the standard conversion does. ChangeType fills all three result fields from a
 * boolean or a number, follows an object to its default value, and sends a string to TextToTruth
 * or ParseNumberText according to the kind wanted. ParseNumberText reads its text in three steps:
 * first blanks, signs, a parenthesis and a currency sign; then either an "&H" or "&O" integer, or
 * decimal digits rebuilt as plain text for strtod; then a trailing sign and the closing
 * parenthesis.
 */
#include "platform/native/automation_value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/native/ascii_case.h"

namespace {

WideText Widen(std::string_view ascii) { return WideText(ascii.begin(), ascii.end()); }

// A double's text: 15 significant digits, exponent form as "1E+21", "NAN" and "INF" for the
// values that are no numbers.
WideText DoubleText(double value) {
  // Infinity is left to "%G", which writes it in upper case, as it does exponents such as "1E+21".
  if (std::isnan(value)) return Widen("NAN");
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  return Widen(buffer);
}

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool IsDigit(char16_t c, int base) {
  if (base == 16) return IsDigit(c, 10) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
  return c >= u'0' && c < u'0' + base;
}

// "&H" and "&O" numbers: at most 31 bits.
bool ParsePrefixed(std::u16string_view digits, int base, double& number) {
  if (digits.empty()) return false;
  std::int64_t value = 0;
  for (const char16_t c : digits) {
    value = value * base + (c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10);
    // The check runs after each digit, so the 64-bit value cannot overflow: "&H7FFFFFFF" gives
    // 2147483647, while "&H80000000" fails.
    if (value > std::numeric_limits<std::int32_t>::max()) return false;
  }
  number = static_cast<double>(value);
  return true;
}

bool TextToTruth(std::u16string_view text, bool& truth) {
  if (EqualsIgnoringCase<char16_t>(text, "true") || EqualsIgnoringCase<char16_t>(text, "#true#")) {
    truth = true;
    return true;
  }
  if (EqualsIgnoringCase<char16_t>(text, "false") ||
      EqualsIgnoringCase<char16_t>(text, "#false#")) {
    truth = false;
    return true;
  }
  double number = 0.0;
  if (!ParseNumberText(text, number)) return false;
  // Any nonzero number is true: "-0.5" gives true, "0" gives false.
  truth = number != 0.0;
  return true;
}

}  // namespace

AutomationValue AutomationValue::FromNumber(double value) {
  AutomationValue result;
  // NaN fails every comparison and stays a double; -0.0 passes and becomes integer 0; 3.5 and
  // 2147483648 stay doubles.
  if (value >= std::numeric_limits<std::int32_t>::min() &&
      value <= std::numeric_limits<std::int32_t>::max() && value == std::trunc(value)) {
    result.kind = Kind::kInteger;
    result.integer = static_cast<std::int32_t>(value);
  } else {
    result.kind = Kind::kDouble;
    result.number = value;
  }
  return result;
}

bool ParseNumberText(std::u16string_view text, double& number) {
  std::size_t pos = 0;
  const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : u'\0'; };
  const auto skipBlanks = [&] {
    while (IsBlank(at(pos))) ++pos;
  };

  // Before the digits: blanks, signs, one opening parenthesis, one currency sign.
  bool negative = false, signed_ = false, parenthesis = false, currency = false;
  for (;; ++pos) {
    const char16_t c = at(pos);
    if (c == u'+' || c == u'-') {
      // Any minus makes the value negative, so "--5" reads as -5.
      negative = negative || c == u'-';
      signed_ = true;
    } else if (c == u'(' && !parenthesis) {
      parenthesis = true;
    } else if (c == u'\u00A5' && !currency) {
      currency = true;
    } else if (!IsBlank(c)) {
      break;
    }
  }

  double magnitude = 0.0;
  if (at(pos) == u'&') {
    const char16_t prefix = at(pos + 1) | 0x20;
    const int base = prefix == u'h' ? 16 : prefix == u'o' ? 8 : 0;
    // An "&" without "H" or "O", in either case, fails.
    if (base == 0) return false;
    const std::size_t start = pos += 2;
    while (IsDigit(at(pos), base)) ++pos;
    if (!ParsePrefixed(text.substr(start, pos - start), base, magnitude)) return false;
  } else {
    // Digits with group separators, a fraction and an exponent, copied for strtod.
    std::string plain;
    bool digits = false, point = false;
    for (;; ++pos) {
      const char16_t c = at(pos);
      if (IsDigit(c, 10)) {
        plain += static_cast<char>(c);
        digits = true;
      } else if (c == u',' && digits) {
      } else if (c == u'.' && !point) {
        plain += '.';
        point = true;
      } else {
        break;
      }
    }
    if (!digits) return false;
    if ((at(pos) | 0x20) == u'e') {
      std::size_t end = pos + 1;
      if (at(end) == u'+' || at(end) == u'-') ++end;
      // An "e" needs a digit after its optional sign: "1e+3" gives 1000, while "1e" fails.
      if (!IsDigit(at(end), 10)) return false;
      plain += 'e';
      plain.append(text.begin() + pos + 1, text.begin() + end);
      for (pos = end; IsDigit(at(pos), 10); ++pos) plain += static_cast<char>(at(pos));
    }
    magnitude = std::strtod(plain.c_str(), nullptr);
    // A magnitude past the double range, such as "1e400", fails.
    if (std::isinf(magnitude)) return false;
  }

  // After the digits: blanks, one sign unless one came before, the closing parenthesis.
  skipBlanks();
  // A trailing sign is read only when none came before: "5-" gives -5, while "-5-" leaves text
  // over and fails.
  if (!signed_ && (at(pos) == u'+' || at(pos) == u'-')) {
    negative = at(pos++) == u'-';
    skipBlanks();
  }
  if (parenthesis) {
    if (at(pos++) != u')') return false;
    // Parentheses always make the value negative, "(-5)" included.
    negative = true;
    skipBlanks();
  }
  // Any text left over fails the whole read.
  if (pos != text.size()) return false;
  number = negative ? -magnitude : magnitude;
  return true;
}

bool ChangeType(const AutomationValue& value, ResultKind kind, CallResult& result) {
  using Kind = AutomationValue::Kind;
  switch (value.kind) {
    case Kind::kEmpty:
      return true;  // false, the empty text, 0
    case Kind::kNull:
      // Null converts to nothing, whatever the kind wanted.
      return false;
    case Kind::kObject:
      return value.defaultValue && ChangeType(*value.defaultValue, kind, result);
    case Kind::kBoolean:
      result.truth = value.boolean;
      // True is -1 both as text and as number.
      result.text = Widen(value.boolean ? "-1" : "0");
      result.number = value.boolean ? -1.0 : 0.0;
      return true;
    case Kind::kInteger:
      result.truth = value.integer != 0;
      result.text = Widen(std::to_string(value.integer));
      result.number = value.integer;
      return true;
    case Kind::kDouble:
      result.truth = value.number != 0.0;  // NaN too
      result.text = DoubleText(value.number);
      result.number = value.number;
      return true;
    case Kind::kString:
      // Only a string's conversion depends on the kind wanted; kNone accepts the string as it is.
      switch (kind) {
        case ResultKind::kText:
          result.text = value.string;
          return true;
        case ResultKind::kTruth:
          return TextToTruth(value.string, result.truth);
        case ResultKind::kNumber:
          return ParseNumberText(value.string, result.number);
        case ResultKind::kNone:
          return true;
      }
  }
  return false;
}
