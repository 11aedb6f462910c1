#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>

// What tells one file from every other, whatever path names it (links, "..", case): device and
// inode natively, volume serial number and file index on Windows.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

// The identity of the file a path names, links followed; none when there is no such file or it
// cannot be looked at.
std::optional<FileIdentity> IdentityOfFile(const std::filesystem::path& path);

// The identity of the file that standard input reads, when it reads one.
std::optional<FileIdentity> IdentityOfStandardInput();
