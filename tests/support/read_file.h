#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// All bytes of a file, as they are; the empty string when it cannot be read. For the tests, the
// benchmarks and their tools.
inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
