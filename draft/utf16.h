#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text saved as UTF-16 (Notepad's "Unicode", PowerShell's `>`), given as its bytes after the
// byte-order mark.
enum class ByteOrder { kLittleEndian, kBigEndian };

// The text in UTF-8. Half a surrogate pair, and an odd byte at the end, become U+FFFD.
std::string Utf8FromUtf16(std::string_view bytes, ByteOrder order);

// The place in the UTF-16 bytes of the character that starts at `utf8Offset` of their UTF-8 form.
std::size_t Utf16Offset(std::string_view bytes, ByteOrder order, std::size_t utf8Offset);
