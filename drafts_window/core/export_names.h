#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "output/conversion_options.h"

// Names of exported files, as the command line names them. Texts are UTF-8.

// What the Save dialog proposes for one project: its name made fit for a file name, and the
// format's extension.
std::string ProposedFileName(std::string_view projectName, OutputFormat format);

// One file name per project for a folder, in the projects' order, as `-o FOLDER` names them:
// projects of one name get " (2)", " (3)", ... after it.
std::vector<std::string> FolderFileNames(const std::vector<std::string>& projectNames,
                                         OutputFormat format);
