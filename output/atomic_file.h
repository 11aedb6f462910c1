#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Writes the file completely or not at all: the bytes go to a new file of a short random name in
// the same folder, which then replaces it in one step, keeping the replaced file's permissions
// or attributes. An old file stays as it was when anything fails. Temporary files of this output
// that a run ended before its finish left behind are removed. Returns why it failed, in the
// system's words, or the empty text.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// How the names of the temporary files for `path` start: a dot, "quill-" and eight hexadecimal
// digits made of the file's name, so that a later run recognises them and no other file.
std::string TemporaryNamePrefix(const std::filesystem::path& path);
