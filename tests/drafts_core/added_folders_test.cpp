/*
 * Checks the remembered list of added folders, kept in drafts.ini below the app data folder.
 * ReadAddedFolders, AddFolder and ForgetFolder all go through a FileSystem, here the real one on a
 * FixtureTree. The two writers return an empty text on success and a reason otherwise.
 */
#include "drafts_window/core/added_folders.h"

#include <gtest/gtest.h>

#include "tests/drafts_core/fixture_tree.h"

namespace {

namespace fs = std::filesystem;

TEST(AddedFolders, AreRememberedInOrderAndForgotten) {
  const FixtureTree tree;
  const fs::path appData = tree.Path("roaming");
  // A name with non-ASCII UTF-8 bytes, to check that such paths survive the write and the read
  // back.
  const fs::path first = tree.Path("\xE8\x8D\x89\xE7\xA8\xBF one");
  const fs::path second = tree.Path("two");
  EXPECT_TRUE(ReadAddedFolders(LocalFileSystem(), appData).empty());
  EXPECT_EQ(AddFolder(LocalFileSystem(), appData, first), "");
  EXPECT_EQ(AddFolder(LocalFileSystem(), appData, second), "");
  EXPECT_EQ(ReadAddedFolders(LocalFileSystem(), appData), (std::vector<fs::path>{first, second}));
  EXPECT_EQ(AddedFoldersFile(appData), appData / "Quillmere" / "drafts.ini");

  EXPECT_EQ(ForgetFolder(LocalFileSystem(), appData, first), "");
  EXPECT_EQ(ReadAddedFolders(LocalFileSystem(), appData), (std::vector<fs::path>{second}));
  EXPECT_EQ(ForgetFolder(LocalFileSystem(), appData, second), "");
  EXPECT_TRUE(ReadAddedFolders(LocalFileSystem(), appData).empty());
}

// Adding a folder already listed, even by the path b/../a that resolves to it, and forgetting one
// not listed must leave the file as it was, byte for byte, its comment line included.
TEST(AddedFolders, AFolderAlreadyThereOrNotThereWritesNothing) {
  const FixtureTree tree;
  const fs::path appData = tree.Path("roaming");
  tree.Write("roaming/Quillmere/drafts.ini", "; mine\n[Folders]\nFolder1={root}/a\n");
  const std::string before = tree.Snapshot("roaming");
  EXPECT_EQ(AddFolder(LocalFileSystem(), appData, tree.Path("a")), "");
  EXPECT_EQ(AddFolder(LocalFileSystem(), appData, tree.Path("b/../a")), "");
  EXPECT_EQ(ForgetFolder(LocalFileSystem(), appData, tree.Path("c")), "");
  EXPECT_EQ(tree.Snapshot("roaming"), before);
}

TEST(AddedFolders, ACorruptFileIsReadAsNoneAndReplacedWhole) {
  const FixtureTree tree;
  const fs::path appData = tree.Path("roaming");
  // Stray bytes and a key outside any section make the file read as no folders, and the next add
  // writes it anew with only the new folder.
  tree.Write("roaming/Quillmere/drafts.ini", "\x01\xFF garbage\nFolder9=x\n");
  EXPECT_TRUE(ReadAddedFolders(LocalFileSystem(), appData).empty());
  EXPECT_EQ(AddFolder(LocalFileSystem(), appData, tree.Path("a")), "");
  EXPECT_EQ(ReadAddedFolders(LocalFileSystem(), appData), (std::vector<fs::path>{tree.Path("a")}));
  // Only the file itself is left: no part file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(tree.Path("roaming/Quillmere")),
                          fs::directory_iterator()),
            1);
}

TEST(AddedFolders, TellWhyTheFileCannotBeWritten) {
  const FixtureTree tree;
  // A file named roaming stands where the app data folder would be, so no folder can be made
  // inside it.
  tree.Write("roaming", "a file where the folder should be");
  EXPECT_NE(AddFolder(LocalFileSystem(), tree.Path("roaming"), tree.Path("a")), "");
}

}  // namespace
