#include "output/output_names.h"

#include <array>
#include <string_view>

namespace {

// The small letter of a capital whose case Windows file systems ignore, for the scripts that
// project names are likely to be written in; any other unit as it is. The same on both builds.
WideChar Folded(WideChar unit) {
  const char16_t c = static_cast<char16_t>(unit);
  const auto in = [c](char16_t first, char16_t last) { return c >= first && c <= last; };
  if (in(u'A', u'Z') || (in(0x00C0, 0x00DE) && c != 0x00D7) ||
      (in(0x0391, 0x03AB) && c != 0x03A2) || in(0x0410, 0x042F) || in(0xFF21, 0xFF3A))
    return static_cast<WideChar>(c + 32);
  if (in(0x0400, 0x040F)) return static_cast<WideChar>(c + 80);
  // Latin Extended-A: capital and small letters in pairs.
  if ((in(0x0100, 0x0137) || in(0x014A, 0x0177)) && c % 2 == 0) return static_cast<WideChar>(c + 1);
  if ((in(0x0139, 0x0148) || in(0x0179, 0x017E)) && c % 2 == 1) return static_cast<WideChar>(c + 1);
  return unit;
}

WideText FoldedName(const std::string& name) {
  WideText wide = WideFromUtf8(name);
  for (WideChar& unit : wide) unit = Folded(unit);
  return wide;
}

bool SameLettersAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != b[i]) return false;
  }
  return true;
}

}  // namespace

bool IsReservedDeviceName(std::string_view name) {
  // The device is named by what comes before the first dot, spaces at its end aside.
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  for (const char* device : {"CON", "PRN", "AUX", "NUL"})
    if (SameLettersAscii(name, device)) return true;
  if (name.size() == 4 && name[3] >= '1' && name[3] <= '9')
    return SameLettersAscii(name.substr(0, 3), "COM") || SameLettersAscii(name.substr(0, 3), "LPT");
  return false;
}

std::string FileNameOfProject(std::string name) {
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 ||
        std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
      c = '_';
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  if (name.empty()) return "draft";
  return IsReservedDeviceName(name) ? "_" + name : name;
}

std::string OutputFolderNames::NameFor(const std::string& projectName, OutputFormat format) {
  const std::string stem = FileNameOfProject(projectName);
  std::string name = stem + FormatExtension(format);
  for (int n = 2; !used_.insert(FoldedName(name)).second; ++n)
    name = stem + " (" + std::to_string(n) + ")" + FormatExtension(format);
  return name;
}
