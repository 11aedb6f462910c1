/*
 * Exercises OpenOutputFile, WriteLine and CloseFile in a scratch directory. Lines are written byte
 * for byte and end in CR LF, and opening truncates at once while others may still read or open the
 * file. A bad path, or a zero, closed or unissued handle, yields 0 or false and changes nothing.
 */
#include "app/core/output_files.h"

#include <gtest/gtest.h>

#include "tests/unit/scratch_directory.h"

namespace {

TEST(OutputFiles, WriteLineAddsALineBreakAfterTheText) {
  ScratchDirectory dir;
  const FileHandle file = OpenOutputFile(dir.File("out.txt"));
  ASSERT_NE(file, 0u);
  // Non-ASCII bytes go out unchanged, with no code page conversion.
  EXPECT_TRUE(WriteLine(file, "a\xD6\xD0"));
  EXPECT_TRUE(WriteLine(file, ""));
  CloseFile(file);
  EXPECT_EQ(dir.Read("out.txt"), "a\xD6\xD0\r\n\r\n");
}

TEST(OutputFiles, OpeningReplacesALongerFileAndSharesReadingAndWriting) {
  ScratchDirectory dir;
  dir.Write("out.txt", std::string(1000, 'z'));
  const FileHandle first = OpenOutputFile(dir.File("out.txt"));
  ASSERT_NE(first, 0u);
  EXPECT_EQ(dir.Read("out.txt"), "") << "truncated at once, and readable while open";
  const FileHandle second = OpenOutputFile(dir.File("out.txt"));
  EXPECT_NE(second, 0u) << "a second writer is let in";
  CloseFile(second);
  EXPECT_TRUE(WriteLine(first, "new"));
  CloseFile(first);
  EXPECT_EQ(dir.Read("out.txt"), "new\r\n");
}

TEST(OutputFiles, EmptyNameAndMissingDirectoryGiveNoFile) {
  ScratchDirectory dir;
  EXPECT_EQ(OpenOutputFile(""), 0u);
  EXPECT_EQ(OpenOutputFile(dir.File("missing/out.txt")), 0u);
  EXPECT_TRUE(dir.IsEmpty()) << "directories are never created";
}

TEST(OutputFiles, HandlesNotOpenAreIgnored) {
  ScratchDirectory dir;
  EXPECT_FALSE(WriteLine(0, "x"));
  CloseFile(0);
  const FileHandle file = OpenOutputFile(dir.File("out.txt"));
  ASSERT_NE(file, 0u);
  CloseFile(file);
  EXPECT_FALSE(WriteLine(file, "x")) << "a closed handle is not written";
  CloseFile(file);  // closing twice does nothing
  // file + 1 was never returned by OpenOutputFile in this test.
  EXPECT_FALSE(WriteLine(file + 1, "x"));
  EXPECT_EQ(dir.Read("out.txt"), "");
}

}  // namespace
