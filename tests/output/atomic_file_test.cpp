/*
 * Tests WriteFileAtomically and ReplaceFileWith inside a scratch directory, reading results back
 * byte for byte and by listing the directory's names. A write leaves only the target and replaces
 * an existing file. It removes leftover temporary files named from the target's prefix, but spares
 * other outputs' leftovers, names that don't fit the pattern, planted links and a file a writer
 * still holds. It refuses to write through a file already at the temporary name, reports failure
 * in the system's words, and keeps the replaced file's attributes or permission bits.
 */
#include "output/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/replace_file.h"
#include "tests/unit/scratch_directory.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

class AtomicFile : public testing::Test {
 protected:
  ScratchDirectory dir_;
  // Depends on dir_ being declared first, so the scratch directory exists before its root is taken
  // from the parent of a path inside it.
  fs::path root_ = fs::path(dir_.File("x")).parent_path();

  void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Lists only the root's direct entries; a set makes the comparison independent of the order the
  // directory gives them in.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(root_))
      names.insert(entry.path().filename().string());
    return names;
  }
  // A temporary name of ours for `target`, as a run ended in the middle of writing leaves it.
  fs::path Leftover(const fs::path& target, const char* random = "0badc0de") {
    // The random part is a parameter so one test can plant several leftovers for the same target.
    return root_ / (TemporaryNamePrefix(target) + random + ".tmp");
  }
};

TEST_F(AtomicFile, WritesANewFileAndReplacesAnOldOneLeavingNothingElse) {
  const fs::path file = root_ / "out.srt";
  EXPECT_EQ(WriteFileAtomically(file, "first"), "");
  EXPECT_EQ(WriteFileAtomically(file, "second"), "");
  EXPECT_EQ(ReadFileBytes(file), "second");
  EXPECT_EQ(Names(), std::set<std::string>{"out.srt"});
}

TEST_F(AtomicFile, WritesANameAsLongAsTheFileSystemTakes) {
  // 255 characters: no room for anything added to the name.
  const fs::path file = root_ / (std::string(251, 'n') + ".srt");
  // Passing means the temporary name fits the file system's limit even when the target's name
  // already uses all of it.
  EXPECT_EQ(WriteFileAtomically(file, "cue"), "");
  EXPECT_EQ(ReadFileBytes(file), "cue");
}

// A same-prefix name whose random part isn't of our form, another output's leftover and a user's
// file all stay; only the two leftovers of out.srt go.
TEST_F(AtomicFile, RemovesLeftoversOfThisOutputAndNoOtherFile) {
  const fs::path file = root_ / "out.srt";
  Put(Leftover(file), "half");
  Put(Leftover(file, "12345678"), "half");
  Put(Leftover(root_ / "other.srt"), "another output's");
  Put(root_ / (TemporaryNamePrefix(file) + "notes.tmp"), "not a name of ours");
  Put(root_ / "notes.txt", "a user's");
#ifndef _WIN32
  // A link planted at a name of ours is neither followed nor removed.
  Put(root_ / "victim.txt", "kept");
  fs::create_symlink(root_ / "victim.txt", Leftover(file, "5ymb011c"));
#endif
  EXPECT_EQ(WriteFileAtomically(file, "new"), "");
  std::set<std::string> expected = {"out.srt", Leftover(root_ / "other.srt").filename().string(),
                                    TemporaryNamePrefix(file) + "notes.tmp", "notes.txt"};
#ifndef _WIN32
  expected.insert({"victim.txt", Leftover(file, "5ymb011c").filename().string()});
  EXPECT_EQ(ReadFileBytes(root_ / "victim.txt"), "kept");
#endif
  EXPECT_EQ(Names(), expected);
}

// The leftover must survive the write while the handle or exclusive lock is held, and its bytes
// are checked only after release.
TEST_F(AtomicFile, LeavesATemporaryFileThatARunningWriterHolds) {
  const fs::path file = root_ / "out.srt";
  const fs::path held = Leftover(file);
  Put(held, "being written");
#ifdef _WIN32
  // As ReplaceFileWith holds it: shared for deletion alone.
  const HANDLE writer = CreateFileW(held.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
#else
  const int writer = open(held.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(flock(writer, LOCK_EX), 0);
#endif
  EXPECT_EQ(WriteFileAtomically(file, "new"), "");
#ifdef _WIN32
  CloseHandle(writer);
#else
  close(writer);
#endif
  EXPECT_EQ(ReadFileBytes(held), "being written");
}

TEST_F(AtomicFile, NeverWritesThroughAFileAlreadyAtTheTemporaryName) {
  const fs::path target = root_ / "out.srt";
  const fs::path taken = root_ / "taken.tmp";
  Put(taken, "someone else's");
  // The temporary name already exists, so the call fails with file_exists, leaves that file's
  // bytes alone and never creates the target.
  EXPECT_EQ(ReplaceFileWith(taken, target, "new"), std::errc::file_exists);
  EXPECT_EQ(ReadFileBytes(taken), "someone else's");
  EXPECT_FALSE(fs::exists(target));
#ifndef _WIN32
  // Nor through a link planted there, even one that points nowhere yet.
  fs::create_symlink(root_ / "planted", root_ / "link.tmp");
  EXPECT_EQ(ReplaceFileWith(root_ / "link.tmp", target, "new"), std::errc::file_exists);
  // A dangling link was not followed: nothing was created at its destination.
  EXPECT_FALSE(fs::exists(root_ / "planted"));
#endif
}

TEST_F(AtomicFile, SaysWhyItFailsInTheSystemsWords) {
  const std::string reason = WriteFileAtomically(root_ / "missing" / "out.srt", "new");
#ifdef _WIN32
  EXPECT_NE(reason, "");
  EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos) << reason;
#else
  // On POSIX the reason is the generic error category's message for ENOENT.
  EXPECT_EQ(reason, "no such file or directory");
#endif
}

#ifdef _WIN32
TEST_F(AtomicFile, KeepsTheAttributesOfTheReplacedFile) {
  const fs::path file = root_ / "out.srt";
  Put(file, "old");
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(WriteFileAtomically(file, "new"), "");
  EXPECT_EQ(ReadFileBytes(file), "new");
  EXPECT_TRUE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}
#else
// The mask keeps permission, setuid, setgid and sticky bits; if stat fails the zeroed status
// yields 0.
mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

TEST_F(AtomicFile, KeepsThePermissionBitsOfTheReplacedFileAndGivesANewOneTheUsualOnes) {
  const fs::path file = root_ / "out.srt";
  Put(file, "old");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  EXPECT_EQ(WriteFileAtomically(file, "new"), "");
  EXPECT_EQ(ModeOf(file), 0640u);
  // Not the temporary file's owner-only bits: what a new file gets from the mask.
  const mode_t mask = umask(022);
  EXPECT_EQ(WriteFileAtomically(root_ / "new.srt", "new"), "");
  umask(mask);
  // With umask 022 a new file gets 0666 & ~022 = 0644, not the temporary file's owner-only bits.
  EXPECT_EQ(ModeOf(root_ / "new.srt"), 0644u);
}
#endif

}  // namespace
