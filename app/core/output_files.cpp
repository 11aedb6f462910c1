/*
 * A function-local static set records the handles OpenOutputFile got; WriteLine and CloseFile
 * check it before using a handle.
 */
#include "app/core/output_files.h"

#include <set>

namespace {

std::set<FileHandle>& OpenFiles() {
  static std::set<FileHandle> open;
  return open;
}

}  // namespace

FileHandle OpenOutputFile(const Text& name) {
  if (name.empty()) return 0;
  const FileHandle file = CreateOutputFile(name);
  if (file != 0) OpenFiles().insert(file);
  return file;
}

bool WriteLine(FileHandle file, const Text& line) {
  if (!OpenFiles().contains(file)) return false;
  return WriteFileBytes(file, line) && WriteFileBytes(file, "\r\n");
}

void CloseFile(FileHandle file) {
  // Erase answers 0 for an unknown handle, so a second close does nothing.
  if (OpenFiles().erase(file) == 0) return;
  CloseOutputFile(file);
}
