#include "output/output_names.h"

#include <string_view>

std::string FileNameOfProject(std::string name) {
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 ||
        std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
      c = '_';
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name.empty() ? "draft" : name;
}

std::string OutputFolderNames::NameFor(const std::string& projectName, OutputFormat format) {
  const std::string stem = FileNameOfProject(projectName);
  std::string name = stem + FormatExtension(format);
  for (int n = 2; !used_.insert(name).second; ++n)
    name = stem + " (" + std::to_string(n) + ")" + FormatExtension(format);
  return name;
}
