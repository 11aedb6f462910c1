#pragma once

// Internal to json/ (and its tests): not part of its interface.

#include <string_view>

#include "platform/text.h"

// The text as a single-quoted script string literal that evaluates to the same text: backslash,
// single quote, double quote, carriage return and line feed are escaped, and a NUL byte, which
// would end the script text; nothing else. Characters are stepped over whole in the system code
// page, so a second byte that happens to be a backslash or a quote stays as it is; a lead byte
// without its second byte becomes "?", as the conversion makes it. No text, whatever its bytes,
// can end the literal early.
Text QuoteForScript(std::string_view text);
