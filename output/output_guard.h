#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_identity.h"

// Keeps outputs off the files a run reads and the files the editor keeps: a user's draft is never
// replaced by subtitles, whatever path (link, "..", another spelling) names it.
class OutputGuard {
 public:
  // A draft file of the run, under the name its messages give it.
  void AddInput(const std::filesystem::path& file, const std::string& name);
  // Standard input, when it reads a file.
  void AddStandardInput(const std::string& name);

  // Why nothing may be written to `output` (named `name` in messages), as a sentence that names
  // both files; empty when it may be.
  std::string RefusalFor(const std::filesystem::path& output, const std::string& name) const;

 private:
  struct Input {
    FileIdentity identity;
    std::string name;
  };
  std::vector<Input> inputs_;
};

// The files an editor keeps in a project folder, which no output may have the name of.
bool IsEditorFileName(const std::filesystem::path& name);
