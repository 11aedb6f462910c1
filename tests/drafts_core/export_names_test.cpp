/*
 * Checks the file names proposed for saving: one name for a single project, and a list of names
 * for exporting many projects into one folder.
 */
#include "drafts_window/core/export_names.h"

#include <gtest/gtest.h>

#include "tests/unit/row_name.h"

namespace {

struct NameRow {
  const char* name;
  std::string project;
  std::string file;
};

class SaveDialogProposes : public testing::TestWithParam<NameRow> {};

TEST_P(SaveDialogProposes, Row) {
  EXPECT_EQ(ProposedFileName(GetParam().project, OutputFormat::kSrt), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveDialogProposes,
    testing::Values(NameRow{"TheProjectsNameAndTheFormatsExtension", "Clip 1", "Clip 1.srt"},
                    NameRow{"ChineseKept", "\xE8\x8D\x89\xE7\xA8\xBF",
                            "\xE8\x8D\x89\xE7\xA8\xBF.srt"},
                    NameRow{"CharactersWindowsRefusesReplaced", "a/b\\c:d*e?f\"g<h>i|j\tk",
                            "a_b_c_d_e_f_g_h_i_j_k.srt"},
                    NameRow{"TrailingDotsAndSpacesDropped", "Clip. . ", "Clip.srt"},
                    NameRow{"NoNameGivesDraft", "", "draft.srt"},
                    NameRow{"OnlyDotsGivesDraft", "..", "draft.srt"}),
    RowName<NameRow>);

TEST(FolderExport, NamesOneFilePerProjectNumberingTheSameNames) {
  // A repeated name gets (2), then (3), in the order of its repeats. Clip? becomes Clip_, which is
  // a different name and so is not numbered.
  EXPECT_EQ(FolderFileNames({"Clip", "Other", "Clip", "Clip?", "Clip"}, OutputFormat::kVtt),
            (std::vector<std::string>{"Clip.vtt", "Other.vtt", "Clip (2).vtt", "Clip_.vtt",
                                      "Clip (3).vtt"}));
  EXPECT_TRUE(FolderFileNames({}, OutputFormat::kTxt).empty());
}

}  // namespace
