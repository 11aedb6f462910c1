/*
 * Turns a draft reading into what the project list and the preview need. StateOf maps the reading
 * to a state, and CountOf adds the cue count or the reader's error. CountProject and
 * ReadProjectDraft read the file keeping clean text and pass the result on.
 */
#include "drafts_window/core/project_reading.h"

#include "draft/draft_reader.h"
#include "output/cue_choice.h"

namespace fs = std::filesystem;

namespace {

// A reading with a draft counts as readable whatever its failure holds. Failures other than
// encrypted or being saved all fall to unreadable.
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
  // As quillmere-cli --list counts them, of every track and kind.
  const CueChoice choice = ChooseCues(*reading.draft, ConversionOptions());
  // A cue-building error gives a known count of 0 rather than an unknown one, so the row still has
  // a number.
  count.subtitles = choice.building.error.empty() ? choice.building.cues.size() : 0;
  return count;
}

ProjectCount CountProject(const fs::path& draftFile) {
  return CountOf(ReadDraftFile(draftFile, ContentKept::kCleanText));
}

ProjectDraft ReadProjectDraft(const fs::path& draftFile) {
  DraftReading reading = ReadDraftFile(draftFile, ContentKept::kCleanText);
  ProjectDraft result;
  result.state = StateOf(reading);
  // The draft is moved out of the reading, which is not used again.
  result.draft = std::move(reading.draft);
  result.problem = std::move(reading.error);
  return result;
}
