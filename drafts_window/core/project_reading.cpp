#include "drafts_window/core/project_reading.h"

#include <chrono>
#include <thread>

#include "draft/cues.h"
#include "draft/draft_reader.h"
#include "platform/read_files.h"

namespace fs = std::filesystem;

namespace {

DraftReading ReadOnce(const fs::path& draftFile, ContentKept kept) {
  const FileOwner file = OpenForReading(draftFile);
  if (!file) return {std::nullopt, "cannot be opened"};
  return ReadDraft(file.get(), kept);
}

// The editor may be writing the draft: a read that fails is tried once more after a pause.
DraftReading ReadTwice(const fs::path& draftFile) {
  DraftReading reading = ReadOnce(draftFile, ContentKept::kCleanText);
  if (reading.draft) return reading;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return ReadOnce(draftFile, ContentKept::kCleanText);
}

ProjectState StateOf(const DraftReading& reading) {
  if (reading.draft) return ProjectState::kReadable;
  if (reading.error.find("encrypted") != std::string::npos) return ProjectState::kEncrypted;
  return ProjectState::kUnreadable;
}

}  // namespace

ProjectCount CountOf(const DraftReading& reading) {
  ProjectCount count;
  count.state = StateOf(reading);
  if (!reading.draft) {
    count.problem = reading.error;
    return count;
  }
  const Draft& draft = *reading.draft;
  count.subtitles =
      (draft.textTracks.empty() ? UntimedTexts(draft) : BuildCues(draft, 0)).cues.size();
  return count;
}

ProjectCount CountProject(const fs::path& draftFile) { return CountOf(ReadTwice(draftFile)); }

ProjectDraft ReadProjectDraft(const fs::path& draftFile) {
  DraftReading reading = ReadTwice(draftFile);
  ProjectDraft result;
  result.state = StateOf(reading);
  result.draft = std::move(reading.draft);
  result.problem = std::move(reading.error);
  return result;
}
