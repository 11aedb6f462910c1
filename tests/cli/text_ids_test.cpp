/*
 * Checks DuplicateIdWarnings, which reports text entries that repeat an earlier entry's id.
 */
#include "draft/text_ids.h"

#include <gtest/gtest.h>

namespace {

TextEntry Entry(const char* id) {
  TextEntry entry;
  entry.id = id;
  return entry;
}

TEST(DuplicateIdWarnings, NameEachIdGivenTwiceWithItsFirstEntry) {
  Draft draft;
  // Entries count from 1, and each repeat is paired with the first entry of its id, so the third
  // "a" pairs with entry 1; empty ids never warn.
  for (const char* id : {"a", "b", "a", "", "", "b", "a"}) draft.texts.push_back(Entry(id));
  EXPECT_EQ(DuplicateIdWarnings(draft),
            (std::vector<std::string>{
                R"(text entries 1 and 3 have the same id "a"; the first is used)",
                R"(text entries 2 and 6 have the same id "b"; the first is used)",
                R"(text entries 1 and 7 have the same id "a"; the first is used)"}));
}

}  // namespace
