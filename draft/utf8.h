#pragma once

#include <string>
#include <string_view>

// The text with every byte that does not belong to a valid UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// UTF-8 of one code point.
void AppendUtf8(std::string& out, char32_t code);
