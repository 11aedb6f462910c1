#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct FileClose {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FileOwner = std::unique_ptr<std::FILE, FileClose>;

// Opens a file for reading bytes; empty when it cannot be opened. The path may hold names in any
// script on both builds.
FileOwner OpenForReading(const std::filesystem::path& path);

// The bytes of a file; empty when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
