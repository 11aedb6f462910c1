#pragma once

#include "platform/output_file.h"
#include "platform/text.h"

// The output files the extraction command opens. The process keeps one table of the handles
// that are open, so that writing and closing ignore 0 and any handle already closed.

// Creates or truncates the named file; 0 for the empty name (never tried) or when the system
// refuses.
FileHandle OpenOutputFile(const Text& name);

// Writes the text's bytes, then 0x0D 0x0A. False for a handle that is not open, or when the
// system refuses a write; what it already accepted stays in the file.
bool WriteLine(FileHandle file, const Text& line);

// Closes an open handle and forgets it; does nothing for any other.
void CloseFile(FileHandle file);
