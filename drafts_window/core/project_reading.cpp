#include "drafts_window/core/project_reading.h"

#include "draft/cues.h"
#include "draft/draft_reader.h"

namespace fs = std::filesystem;

namespace {

ProjectState StateOf(const DraftReading& reading) {
  if (reading.draft) return ProjectState::kReadable;
  if (reading.failure == ReadFailure::kEncrypted) return ProjectState::kEncrypted;
  if (reading.failure == ReadFailure::kBeingSaved) return ProjectState::kBeingSaved;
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
  count.subtitles = (HasTimeline(draft) ? BuildCues(draft, 0) : UntimedTexts(draft)).cues.size();
  return count;
}

ProjectCount CountProject(const fs::path& draftFile) {
  return CountOf(ReadDraftFile(draftFile, ContentKept::kCleanText));
}

ProjectDraft ReadProjectDraft(const fs::path& draftFile) {
  DraftReading reading = ReadDraftFile(draftFile, ContentKept::kCleanText);
  ProjectDraft result;
  result.state = StateOf(reading);
  result.draft = std::move(reading.draft);
  result.problem = std::move(reading.error);
  return result;
}
