#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths from and to the UTF-8 of every text in the drafts window's logic.
inline std::filesystem::path PathOfUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8OfPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
