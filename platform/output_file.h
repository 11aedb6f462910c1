#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

// A file opened for writing by the system; 0 is no file.
using FileHandle = std::uintptr_t;

// Creates the file or truncates it, write only, shared for reading and writing by other openers,
// inheritable by child processes. The name is taken as typed, relative to the current directory.
// 0 when the system refuses.
FileHandle CreateOutputFile(const Text& name);

// Writes all the bytes, stopping at the first write the system refuses; false then.
bool WriteFileBytes(FileHandle file, std::string_view bytes);

// Closes the file; a failure is ignored.
void CloseOutputFile(FileHandle file);
