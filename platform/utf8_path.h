#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths from and to UTF-8, the form of every text inside the program; on Windows the path itself
// is UTF-16, so names in any script survive.
inline std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
