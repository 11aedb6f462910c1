#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One draft to read.
struct DraftInput {
  std::filesystem::path file;  // empty for standard input
  std::string name;            // for messages, UTF-8
  std::string projectName;     // for an output file's name, UTF-8
};

// The drafts the command line's arguments name, and a message for each argument that names none.
struct DraftListing {
  std::vector<DraftInput> drafts;
  std::vector<std::string> errors;
};

// A file is one draft; a project folder is its draft_content.json (or draft_info.json); any other
// folder gives the projects it holds, in name order; "-" is standard input.
DraftListing ListDrafts(const std::vector<std::string>& arguments);
