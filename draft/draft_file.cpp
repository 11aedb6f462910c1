#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "draft/draft_reader.h"

namespace {

struct FileClose {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FileOwner = std::unique_ptr<std::FILE, FileClose>;

// The editor writes a draft in well under a second.
constexpr std::chrono::milliseconds kSavingWait(500);

DraftReading ReadOnce(const std::filesystem::path& path, ContentKept kept) {
#ifdef _WIN32
  const FileOwner file(_wfopen(path.c_str(), L"rb"));
#else
  const FileOwner file(std::fopen(path.c_str(), "rb"));
#endif
  if (!file) {
    DraftReading reading;
    reading.failure = ReadFailure::kCannotOpen;
    reading.error = "cannot be opened";
    return reading;
  }
  return ReadDraft(file.get(), kept);
}

}  // namespace

DraftReading ReadDraftFile(const std::filesystem::path& path, ContentKept kept) {
  DraftReading reading = ReadOnce(path, kept);
  if (reading.failure != ReadFailure::kBeingSaved) return reading;
  std::this_thread::sleep_for(kSavingWait);
  return ReadOnce(path, kept);
}
