#include "drafts_window/core/export_names.h"

#include <set>

namespace {

// A file name made of the project's name: characters that Windows refuses in names become "_".
std::string FileStem(std::string name) {
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 ||
        std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
      c = '_';
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name.empty() ? "draft" : name;
}

}  // namespace

std::string ProposedFileName(std::string_view projectName, std::string_view extension) {
  return FileStem(std::string(projectName)) + std::string(extension);
}

std::vector<std::string> FolderFileNames(const std::vector<std::string>& projectNames,
                                         std::string_view extension) {
  std::vector<std::string> names;
  std::set<std::string> used;
  for (const std::string& projectName : projectNames) {
    const std::string stem = FileStem(projectName);
    std::string name = stem + std::string(extension);
    for (int n = 2; !used.insert(name).second; ++n)
      name = stem + " (" + std::to_string(n) + ")" + std::string(extension);
    names.push_back(std::move(name));
  }
  return names;
}
