/*
 * Builds export file names from project names, using the output library's naming so the window
 * names files exactly as the command line does.
 */
#include "drafts_window/core/export_names.h"

#include "output/output_names.h"

std::string ProposedFileName(std::string_view projectName, OutputFormat format) {
  return FileNameOfProject(std::string(projectName)) + FormatExtension(format);
}

std::vector<std::string> FolderFileNames(const std::vector<std::string>& projectNames,
                                         OutputFormat format) {
  // One naming object serves the whole list, so a repeated project name can get its numbered
  // suffix.
  OutputFolderNames names;
  std::vector<std::string> files;
  files.reserve(projectNames.size());
  for (const std::string& name : projectNames) files.push_back(names.NameFor(name, format));
  return files;
}
