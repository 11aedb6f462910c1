#pragma once

// Internal to platform/ (and its tests): not part of its interface.

#include <string>
#include <string_view>

#include "platform/code_page.h"

// The engine's own text form is UTF-8 of UTF-16 code units: each half of a surrogate pair has
// three bytes of its own, so that the script sees UTF-16 characters, and the NUL character is
// written as the two bytes C0 80, so that a text never holds a zero byte.
std::string ToScriptText(std::u16string_view text);
// Also reads four-byte sequences, as surrogate pairs. Bytes that are no UTF-8 become U+FFFD.
WideText FromScriptText(std::string_view text);
