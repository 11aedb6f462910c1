#pragma once

// Internal to platform/ (and its tests): not part of its interface.

#include <cstdint>
#include <memory>

#include "platform/automation_call.h"
#include "platform/code_page.h"

// An automation value as a method call returns it. An object is represented by its default
// value, the primitive it gives when asked for one, or by nothing when asking failed.
struct AutomationValue {
  enum class Kind { kEmpty, kNull, kBoolean, kInteger, kDouble, kString, kObject };

  Kind kind = Kind::kEmpty;
  bool boolean = false;
  std::int32_t integer = 0;
  double number = 0.0;
  WideText string;
  std::unique_ptr<AutomationValue> defaultValue;  // kObject only

  // A script number: an integer when it is one that fits 32 bits (negative zero included), a
  // double otherwise.
  static AutomationValue FromNumber(double value);
};

// Converts `value` to the kind wanted by the standard automation rules under the user's default
// locale, as measured on the script control. False when the value cannot be converted.
bool ChangeType(const AutomationValue& value, ResultKind kind, CallResult& result);

// Reads a text as a number the way the standard conversion does: blanks around it, a sign before
// or after it, parentheses for a negative value, "," between digits, "&H" and "&O" prefixes.
bool ParseNumberText(std::u16string_view text, double& number);
