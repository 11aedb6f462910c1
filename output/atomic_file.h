#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Writes the file completely or not at all: the bytes go to a new file beside it, which then
// replaces it in one step. An old file stays as it was when anything fails. Returns why it
// failed, or the empty text.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
