#include "platform/read_files.h"

namespace fs = std::filesystem;

FileOwner OpenForReading(const fs::path& path) {
#ifdef _WIN32
  return FileOwner(_wfopen(path.c_str(), L"rb"));
#else
  return FileOwner(std::fopen(path.c_str(), "rb"));
#endif
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  const FileOwner file = OpenForReading(path);
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[1 << 14];
  for (std::size_t size; (size = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
    bytes.append(buffer, size);
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}
