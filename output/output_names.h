#pragma once

#include <set>
#include <string>

#include "output/conversion_options.h"
#include "platform/code_page.h"

// A file name made of a project's name that every Windows file system takes: characters that
// Windows refuses in names become "_", dots and spaces at the end go, and a name that Windows
// keeps for a device (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with any extension) gets a leading
// "_".
std::string FileNameOfProject(std::string name);

// Whether Windows keeps the name for a device, whatever its extension and letter case.
bool IsReservedDeviceName(std::string_view name);

// The names of the files that one run writes into an output folder, one for each project: a name
// already given, or one that differs from it in letter case alone (Windows file systems take both
// for one file), gets " (2)", " (3)", ... before its extension. So no two projects of a run ever
// share a file.
class OutputFolderNames {
 public:
  std::string NameFor(const std::string& projectName, OutputFormat format);

 private:
  std::set<WideText> used_;  // letter case folded
};
