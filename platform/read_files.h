#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

struct FileClose {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FileOwner = std::unique_ptr<std::FILE, FileClose>;

// Opens a file for reading bytes; empty when it cannot be opened, and then `error` says why, as
// the system does. The path may hold names in any script on both builds.
FileOwner OpenForReading(const std::filesystem::path& path, std::error_code& error);
FileOwner OpenForReading(const std::filesystem::path& path);

// The bytes of a file; empty when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
