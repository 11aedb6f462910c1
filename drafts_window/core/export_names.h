#pragma once

#include <string>
#include <string_view>
#include <vector>

// Names of exported files, as the command line names them. `extension` is the format's, with its
// dot (".srt"). Texts are UTF-8.

// What the Save dialog proposes for one project: its name made fit for a file name, and the
// format's extension.
std::string ProposedFileName(std::string_view projectName, std::string_view extension);

// One file name per project for a folder, in the projects' order, as `-o FOLDER` names them:
// projects of one name get " (2)", " (3)", ... after it.
std::vector<std::string> FolderFileNames(const std::vector<std::string>& projectNames,
                                         std::string_view extension);
