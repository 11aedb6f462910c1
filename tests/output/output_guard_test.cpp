/*
 * Table-driven tests of OutputGuard::RefusalFor, where each row names an output path inside a
 * scratch folder and the refusal it should get. The test body lays out a project folder `p` with
 * its two editor files, and a draft `d.json` with a hard link and, off Windows, a symbolic link to
 * it. It then registers three inputs, one of which was never created. Each refusal is checked only
 * by its fixed opening and closing words, and an allowed output must get an empty string. Letter
 * case makes two names the same only on Windows, so one row's verdict is chosen per platform.
 */
#include "output/output_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/unit/row_name.h"
#include "tests/unit/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// The outcomes a row can expect. Each one selects a branch of the switch below, which checks the
// wording that outcome's refusal must start (or end) with.
enum class Verdict { kAllowed, kTheDraft, kAnEditorFile, kInTimelines };

// One table row: `name` becomes the test's name through RowName, and `verdict` picks the check.
struct GuardRow {
  const char* name;
  const char* output;  // in the scratch folder
  Verdict verdict;
};

class OutputGuardFor : public testing::TestWithParam<GuardRow> {
 protected:
  ScratchDirectory dir_;
  // Only the parent of this path is used, so root_ is the scratch folder itself.
  fs::path root_ = fs::path(dir_.File("x")).parent_path();

  // Creates missing parent folders first, so a path may be nested, then writes two bytes.
  void WriteFile(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "{}";
  }
};

TEST_P(OutputGuardFor, Row) {
  // A project folder and a draft of its own, each an input of the run.
  WriteFile(root_ / "p" / "draft_content.json");
  // Written but never added as an input, so the meta-info row is refused for its name alone.
  WriteFile(root_ / "p" / "draft_meta_info.json");
  WriteFile(root_ / "d.json");
  // Needs d.json to exist already. The row for this link expects the draft verdict, so the guard
  // must recognise the same file under another name.
  fs::create_hard_link(root_ / "d.json", root_ / "hard.json");
#ifndef _WIN32
  // The row that uses this link is compiled under the same condition.
  fs::create_symlink(root_ / "d.json", root_ / "link.json");
#endif
  OutputGuard guard;
  // Only the project's content file is an input. The Timelines row expects the refusal to name
  // `p`, the folder holding it.
  guard.AddInput(root_ / "p" / "draft_content.json", "P");
  guard.AddInput(root_ / "d.json", "D");
  guard.AddInput(root_ / "missing.json", "M");  // gone since: nothing to keep

  // "OUT" is the label the refusal quotes for the output, as every expected prefix shows.
  const std::string refusal = guard.RefusalFor(root_ / GetParam().output, "OUT");
  switch (GetParam().verdict) {
    case Verdict::kAllowed:
      EXPECT_EQ(refusal, "");
      break;
    case Verdict::kTheDraft:
      // The draft's own name sits between these two ends, so only the ends are compared.
      EXPECT_TRUE(refusal.starts_with("the output OUT is the draft ")) << refusal;
      EXPECT_TRUE(refusal.ends_with(" itself; nothing was written, so that the draft is not lost"))
          << refusal;
      break;
    case Verdict::kAnEditorFile:
      EXPECT_TRUE(
          refusal.starts_with("the output OUT has the name of a file that the editor "
                              "keeps in a project folder"))
          << refusal;
      break;
    case Verdict::kInTimelines:
      EXPECT_TRUE(
          refusal.starts_with("the output OUT is in the Timelines folder that the editor "
                              "keeps in the project "))
          << refusal;
      // The project folder must appear in its normalized form, with no `.` or `..` parts.
      EXPECT_TRUE(refusal.find((root_ / "p").lexically_normal().string()) != std::string::npos)
          << refusal;
      break;
  }
}

// Windows file names ignore letter case; native ones do not.
constexpr Verdict kOnWindowsTheDraft =
#ifdef _WIN32
    Verdict::kTheDraft;
#else
    Verdict::kAllowed;
#endif

// For example, `p/./../d.json` normalizes to `d.json`, which is refused as the draft.
// `elsewhere/Timelines` is allowed because no input lies in `elsewhere`.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputGuardFor,
    testing::Values(GuardRow{"TheDraftFileItself", "d.json", Verdict::kTheDraft},
                    GuardRow{"TheProjectsDraftFile", "p/draft_content.json", Verdict::kTheDraft},
                    GuardRow{"TheDraftThroughDotAndDotDot", "p/./../d.json", Verdict::kTheDraft},
                    GuardRow{"AHardLinkToTheDraft", "hard.json", Verdict::kTheDraft},
#ifndef _WIN32
                    GuardRow{"ASymbolicLinkToTheDraft", "link.json", Verdict::kTheDraft},
#endif
                    GuardRow{"TheDraftInOtherLetterCase", "D.JSON", kOnWindowsTheDraft},
                    GuardRow{"TheProjectsMetaFile", "p/draft_meta_info.json",
                             Verdict::kAnEditorFile},
                    GuardRow{"AnEditorsNameInAnyFolderAndCase", "out/Root_Meta_Info.JSON",
                             Verdict::kAnEditorFile},
                    GuardRow{"AFileInTheProjectsTimelines", "p/Timelines/0A1B/subtitles.srt",
                             Verdict::kInTimelines},
                    GuardRow{"ATimelinesFolderOutsideAProject", "elsewhere/Timelines/subtitles.srt",
                             Verdict::kAllowed},
                    GuardRow{"ANewFileInTheProject", "p/subtitles.srt", Verdict::kAllowed},
                    GuardRow{"AnInputThatIsGoneSince", "missing.json", Verdict::kAllowed}),
    RowName<GuardRow>);

}  // namespace
