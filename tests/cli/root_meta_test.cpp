/*
 * Checks ReadRootMeta, which turns the text of a root list into its project records or nothing,
 * and ReadProjectMeta, which reads one project's own record. Each table row compares a one-line
 * Summary of the result with the expected string, so a change in any member or in the count of
 * records shows as a differing text.
 */
#include "draft/root_meta.h"

#include <gtest/gtest.h>

#include "tests/unit/row_name.h"

namespace {

// The projects of a root list as "name|folder|file|cover|duration|modified", or "none".
std::string Summary(const std::optional<std::vector<ProjectMeta>>& list) {
  // A failed read gives "none", which stays distinct from a list read as empty, whose summary is
  // the empty string.
  if (!list) return "none";
  std::string out;
  for (const ProjectMeta& meta : *list) {
    // An absent number is written as "-", so it cannot be mistaken for a zero.
    const auto number = [](const std::optional<std::int64_t>& n) {
      return n ? std::to_string(*n) : std::string("-");
    };
    // Every record ends with ";", so even a record with no members still shows, as "||||-|-;".
    out += meta.name + "|" + meta.folder + "|" + meta.draftFile + "|" + meta.cover + "|" +
           number(meta.duration) + "|" + number(meta.modified) + ";";
  }
  return out;
}

struct RootMetaRow {
  const char* name;
  std::string text;
  std::string projects;
};

class RootListGives : public testing::TestWithParam<RootMetaRow> {};

TEST_P(RootListGives, Row) {
  EXPECT_EQ(Summary(ReadRootMeta(GetParam().text)), GetParam().projects);
}

// The rows show several rules. Unknown members such as "x" are ignored. Fractions and digit texts
// become whole numbers, so 1.5e6 gives 1500000. A member of another type, or a number beyond 64
// bits such as 1e300, is left empty. Store elements that are no object are skipped. An invalid
// UTF-8 byte becomes the bytes EF BF BD. Text that is cut, empty, nested 200000 arrays deep, an
// array at the top, or without an array store gives "none" for the whole list.
INSTANTIATE_TEST_SUITE_P(
    Table, RootListGives,
    testing::Values(
        RootMetaRow{"EveryMemberOfEachProject",
                    R"({"all_draft_store":[{"draft_name":"Clip 1","draft_fold_path":"D:/P/Clip 1",)"
                    R"("draft_json_file":"D:/P/Clip 1/draft_content.json","draft_cover":"c.jpg",)"
                    R"("tm_duration":12345678,"tm_draft_modified":1700000000123456,"x":[1]},)"
                    R"({"draft_name":"\u5f71\u7247"}],"root_path":"D:/P"})",
                    "Clip 1|D:/P/Clip 1|D:/P/Clip 1/draft_content.json|c.jpg|12345678|"
                    "1700000000123456;\xE5\xBD\xB1\xE7\x89\x87||||-|-;"},
        RootMetaRow{"AByteOrderMarkSkipped", "\xEF\xBB\xBF{\"all_draft_store\":[]}", ""},
        RootMetaRow{
            "NumbersWrittenAsFractionsOrDigitTexts",
            R"({"all_draft_store":[{"tm_duration":1.5e6,"tm_draft_modified":"1700000000"}]})",
            "||||1500000|1700000000;"},
        RootMetaRow{"MembersOfAnotherTypeLeftEmpty",
                    R"({"all_draft_store":[{"draft_name":7,"tm_duration":"x","tm_draft_modified":)"
                    R"(1e300},3,"s"]})",
                    "||||-|-;"},
        RootMetaRow{"InvalidUtf8Replaced", "{\"all_draft_store\":[{\"draft_name\":\"a\xFF\"}]}",
                    "a\xEF\xBF\xBD||||-|-;"},
        RootMetaRow{"ACutFileIsNone", R"({"all_draft_store":[{"draft_name":"Clip 1","dra)", "none"},
        RootMetaRow{"AnEmptyFileIsNone", "", "none"},
        RootMetaRow{"AListWithoutTheStoreIsNone", R"({"draft_ids":1})", "none"},
        RootMetaRow{"AStoreThatIsNoArrayIsNone", R"({"all_draft_store":{}})", "none"},
        RootMetaRow{"AnArrayAtTheTopIsNone", R"([{"all_draft_store":[]}])", "none"},
        RootMetaRow{"DeepNestingIsNoneWithoutExhaustingTheStack",
                    "{\"all_draft_store\":" + std::string(200000, '[') + "}", "none"},
        RootMetaRow{"EncryptedTextIsNone", "aGVsbG8gd29ybGQ=", "none"}),
    RowName<RootMetaRow>);

// The own record is one object read directly, with no store around it; a cut object gives nothing.
TEST(ProjectMetaOfAFolder, GivesItsOwnRecord) {
  const std::optional<ProjectMeta> meta = ReadProjectMeta(
      R"({"draft_name":"Clip","tm_duration":5000000,"draft_fold_path":"D:/P/Clip"})");
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->name, "Clip");
  EXPECT_EQ(meta->duration, 5000000);
  EXPECT_EQ(meta->folder, "D:/P/Clip");
  EXPECT_FALSE(ReadProjectMeta("{\"draft_name\":"));
}

}  // namespace
