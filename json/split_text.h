#pragma once

// Internal to json/ (and its tests): not part of its interface.

#include <string_view>

#include "platform/text.h"

// Splits a text in the system code page at every place where `separator` begins a character.
// A leading separator gives an empty first element and two in a row an empty element between
// them; a trailing separator adds no empty last element. The empty text gives an empty list.
TextArray SplitText(std::string_view text, std::string_view separator);

// The separators of the two lists the document reads: member names, and gathered values
// ("[2020年7月20日20时0分0秒]" in GBK bytes).
constexpr std::string_view kNameSeparator = "\r\n";
constexpr std::string_view kValueSeparator =
    "[2020\xC4\xEA"
    "7\xD4\xC2"
    "20\xC8\xD5"
    "20\xCA\xB1"
    "0\xB7\xD6"
    "0\xC3\xEB]";
