#pragma once

#include <string_view>

#include "platform/code_page.h"

// Whether a text in the system code page is one JSON text (RFC 8259) once converted to UTF-16,
// which is how the script engine reads it, so that a double-byte character whose second byte
// looks like a quote or a backslash cannot fool the check. A text that is one JSON string
// passes only when the string's content is itself a JSON text by the same rule, since loading
// evaluates that content as script.
bool IsJsonText(std::string_view text);

// The same rule on UTF-16 text. It checks the grammar only: escapes and numbers are checked for
// their form, never for their value, so a lone surrogate escape or a number beyond the range of
// a double passes, as the engine loads them. Nesting is followed without recursion.
bool IsJsonWideText(std::basic_string_view<WideChar> text);
