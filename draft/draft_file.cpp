/*
 * Reads a draft file through ReadDraft, turning a failed open into a kCannotOpen reading, and
 * reads it once more after a short wait when the first reading ends early, as it does while the
 * editor is still saving.
 */
#include <chrono>
#include <thread>

#include "draft/draft_reader.h"
#include "platform/read_files.h"
#include "platform/system_error_text.h"

namespace {

// The editor writes a draft in well under a second.
constexpr std::chrono::milliseconds kSavingWait(500);

DraftReading ReadOnce(const std::filesystem::path& path, ContentKept kept) {
  std::error_code error;
  const FileOwner file = OpenForReading(path, error);
  if (!file) {
    DraftReading reading;
    reading.failure = ReadFailure::kCannotOpen;
    reading.error = "cannot be opened: " + SystemErrorText(error);
    return reading;
  }
  return ReadDraft(file.get(), kept);
}

}  // namespace

DraftReading ReadDraftFile(const std::filesystem::path& path, ContentKept kept) {
  DraftReading reading = ReadOnce(path, kept);
  if (reading.failure != ReadFailure::kBeingSaved) return reading;
  // One wait and one more try: a second early end is returned as it is.
  std::this_thread::sleep_for(kSavingWait);
  return ReadOnce(path, kept);
}
