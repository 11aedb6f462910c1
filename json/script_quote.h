#pragma once

// Internal to json/ (and its tests): not part of its interface.

#include <string_view>

#include "platform/text.h"

// The text as a single-quoted script string literal that evaluates to the same text: backslash,
// single quote, double quote, carriage return and line feed are escaped, nothing else. Double-byte
// characters are stepped over whole, so a second byte that happens to be a backslash stays as it
// is.
Text QuoteForScript(std::string_view text);
