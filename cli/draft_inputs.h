#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One draft to read.
struct DraftInput {
  std::filesystem::path file;     // empty for standard input
  std::string name;               // for messages, UTF-8
  std::string projectName;        // for an output file's name, UTF-8
  std::filesystem::path project;  // the project folder when chosen from one, else empty
  std::filesystem::path other;    // the candidate of the project folder not chosen, else empty
};

// The drafts the command line's arguments name, and a message for each argument that names none.
struct DraftListing {
  std::vector<DraftInput> drafts;
  std::vector<std::string> errors;
  bool fromFolderOfProjects = false;  // an argument was a folder of project folders
};

// A file is one draft; a project folder is the file that holds its live timeline; any other folder
// gives the projects it holds, in name order; "-" is standard input.
DraftListing ListDrafts(const std::vector<std::string>& arguments);
