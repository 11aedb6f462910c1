#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct FileClose {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FileOwner = std::unique_ptr<std::FILE, FileClose>;

// Opens a file for reading bytes; empty when it cannot be opened.
FileOwner OpenForReading(const std::filesystem::path& path);

// The bytes of a file; empty when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes the file completely or not at all: the bytes go to a new file beside it, which then
// replaces it in one step. An old file stays as it was when anything fails. Returns why it
// failed, or the empty text.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
