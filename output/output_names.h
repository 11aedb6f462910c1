#pragma once

#include <set>
#include <string>

#include "output/conversion_options.h"

// A file name made of a project's name: characters that Windows refuses in names become "_",
// and dots and spaces at the end go.
std::string FileNameOfProject(std::string name);

// The names of the files that one run writes into an output folder, one for each project; a name
// already given gets " (2)", " (3)", ... before its extension.
class OutputFolderNames {
 public:
  std::string NameFor(const std::string& projectName, OutputFormat format);

 private:
  std::set<std::string> used_;
};
