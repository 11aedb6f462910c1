#pragma once

#include <string_view>

#include "platform/text.h"

// Removes the blanks at both ends: the byte 0x20 and the full-width space 0xA1 0xA1, nothing
// else. The text is walked in the system code page's characters, so a pair 0xA1 0xA1 counts only
// where it is one character. A lone lead byte at the very end is cut off alone.
Text TrimBlanks(std::string_view text);
