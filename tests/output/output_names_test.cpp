/*
 * Tests the two naming steps for output files. FileNameOfProject turns a project name into a name
 * Windows accepts. OutputFolderNames::NameFor hands out `.srt` names within one folder that do not
 * clash. Calls are made in row order on one fresh OutputFolderNames, so each result depends on the
 * names already given out. Two names clash even when they differ only in letter case, for
 * accented, Greek, Cyrillic and full-width letters as well.
 */
#include "output/output_names.h"

#include <gtest/gtest.h>

#include "tests/unit/row_name.h"

namespace {

// Maps one project name to the exact file name expected.
struct NameRow {
  const char* name;
  const char* project;
  const char* file;
};

class FileNameOf : public testing::TestWithParam<NameRow> {};

// The whole returned name must match, with no extension added at this step.
TEST_P(FileNameOf, Row) { EXPECT_EQ(FileNameOfProject(GetParam().project), GetParam().file); }

// The rows show the rules in order. Each refused character, tab included, becomes one underscore,
// so "a:b/c\\d*e?\"<>|\t" gives ten underscores. Trailing dots and spaces go next, and an empty
// result becomes "draft". A device name, judged by the part before the first dot with its trailing
// spaces dropped, gains a leading underscore. "Com1." loses its dot and then becomes "_Com1",
// while "COM0", "CONSOLE" and "my CON" stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Table, FileNameOf,
    testing::Values(NameRow{"AnOrdinaryName", "Trip 2024", "Trip 2024"},
                    NameRow{"CharactersWindowsRefuses", "a:b/c\\d*e?\"<>|\t", "a_b_c_d_e______"},
                    NameRow{"DotsAndSpacesAtTheEnd", "Trip. . ", "Trip"},
                    NameRow{"NothingLeft", " . ", "draft"}, NameRow{"ADeviceName", "CON", "_CON"},
                    NameRow{"ADeviceNameInSmallLetters", "nul", "_nul"},
                    NameRow{"ADeviceNameWithAnExtension", "aux.backup", "_aux.backup"},
                    NameRow{"ADeviceNameWithSpacesBeforeItsExtension", "Prn  .v2", "_Prn  .v2"},
                    NameRow{"ADeviceNameThatLosesItsDot", "Com1.", "_Com1"},
                    NameRow{"SerialAndPrinterPorts", "LPT9", "_LPT9"},
                    NameRow{"NoPortZero", "COM0", "COM0"},
                    NameRow{"ANameThatStartsLikeADevice", "CONSOLE", "CONSOLE"},
                    NameRow{"ADeviceNameInsideAName", "my CON", "my CON"}),
    RowName<NameRow>);

// `projects` are fed to NameFor in order, and `files` are the names expected back, in the same
// order.
struct FolderRow {
  const char* name;
  std::vector<const char*> projects;
  std::vector<const char*> files;
};

class FolderNamesFor : public testing::TestWithParam<FolderRow> {};

TEST_P(FolderNamesFor, Row) {
  // A new instance per row, so names from other rows never count as taken.
  OutputFolderNames names;
  std::vector<std::string> files;
  // Order matters. In "ANameLikeANumberedOne", "a (2)" is taken literally, "a" is free, and "A"
  // clashes with "a" by case and skips the taken "(2)", giving "A (3).srt".
  for (const char* project : GetParam().projects)
    files.push_back(names.NameFor(project, OutputFormat::kSrt));
  // Converts the expected C strings to std::string so the vectors compare element by element.
  EXPECT_EQ(files, std::vector<std::string>(GetParam().files.begin(), GetParam().files.end()));
}

// "NamesThatBecomeOne" shows that clashes are judged after cleaning: "a:b", "a_b" and "a?b." all
// become "a_b" and so get numbered.
INSTANTIATE_TEST_SUITE_P(
    Table, FolderNamesFor,
    testing::Values(
        FolderRow{"DifferentNames", {"a", "b"}, {"a.srt", "b.srt"}},
        FolderRow{"OneNameTwice", {"a", "a", "a"}, {"a.srt", "a (2).srt", "a (3).srt"}},
        FolderRow{"NamesDifferingInLetterCase",
                  {"Trip", "TRIP", "trip"},
                  {"Trip.srt", "TRIP (2).srt", "trip (3).srt"}},
        FolderRow{"AccentedLatinGreekCyrillicAndFullWidthLetters",
                  {"Été", "éTÉ", "Ωμέγα", "ωμέγα", "Москва", "москва", "Ａ", "ａ", "Łódź", "łÓDŹ"},
                  {"Été.srt", "éTÉ (2).srt", "Ωμέγα.srt", "ωμέγα (2).srt", "Москва.srt",
                   "москва (2).srt", "Ａ.srt", "ａ (2).srt", "Łódź.srt", "łÓDŹ (2).srt"}},
        FolderRow{
            "ANameLikeANumberedOne", {"a (2)", "a", "A"}, {"a (2).srt", "a.srt", "A (3).srt"}},
        FolderRow{"NamesThatBecomeOne",
                  {"a:b", "a_b", "a?b."},
                  {"a_b.srt", "a_b (2).srt", "a_b (3).srt"}},
        FolderRow{"DeviceNames", {"CON", "_con"}, {"_CON.srt", "_con (2).srt"}}),
    RowName<FolderRow>);

}  // namespace
