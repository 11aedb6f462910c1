/*
 * Checks that ProgramFolder cuts a program path at its last real backslash. It keeps the backslash
 * of a drive root and skips a backslash that is the second byte of a double-byte character. It
 * gives nullopt when there is no backslash.
 */
#include "app/win/program_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/unit/row_name.h"

namespace {

// One case: programPath is the input, and folder is the expected result, or nullopt when none can
// be found.
struct FolderCase {
  const char* name;
  const char* programPath;
  std::optional<Text> folder;
};

const FolderCase kFolderCases[] = {
    {"CutsAtTheLastBackslash", "C:\\Tools\\Quill\\quillmere.exe", "C:\\Tools\\Quill"},
    {"KeepsTheBackslashOfADriveRoot", "C:\\quillmere.exe", "C:\\"},
    {"CutsANetworkPathLikeAnyOther", "\\\\host\\share\\quillmere.exe", "\\\\host\\share"},
    // "\x95\x5c" is one GBK character whose second byte is a backslash.
    {"StepsOverADoubleByteCharacterEndingInABackslash", "C:\\\x95\x5c\\q.exe", "C:\\\x95\x5c"},
    {"IgnoresABackslashThatIsTheSecondByteOfTheLastCharacter", "C:\\D\\\x95\x5cq.exe", "C:\\D"},
    {"GivesNothingWithoutABackslash", "quillmere.exe", std::nullopt},
};

class ProgramFolderOf : public testing::TestWithParam<FolderCase> {};

TEST_P(ProgramFolderOf, Path) {
  EXPECT_EQ(ProgramFolder(GetParam().programPath), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(ProgramFolder, ProgramFolderOf, testing::ValuesIn(kFolderCases),
                         RowName<FolderCase>);

}  // namespace
