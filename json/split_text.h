#pragma once

#include <string_view>

#include "platform/text.h"

// Splits a text in the system code page at every place where `separator` begins a character.
// A leading separator gives an empty first element and two in a row an empty element between
// them; a trailing separator adds no empty last element. The empty text gives an empty list.
TextArray SplitText(std::string_view text, std::string_view separator);
