/*
 * Decides whether a run may write an output file. It refuses a file with the same identity as a
 * registered input (compared by identity, not by path), a file with an editor file's name, and any
 * file under a project's Timelines folder. Inputs must be added before RefusalFor is asked, and an
 * input whose identity cannot be read is not recorded.
 */
#include "output/output_guard.h"

#include <array>
#include <string_view>

#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 4> kEditorFiles = {
    "draft_content.json", "draft_info.json", "draft_meta_info.json", "root_meta_info.json"};

// Ignores case for A-Z only; every other byte, including those of UTF-8 sequences, must match
// exactly.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A folder counts as a project when it holds any editor file other than root_meta_info.json as a
// regular file; a file that cannot be checked counts as absent.
bool IsProjectFolder(const fs::path& folder) {
  std::error_code error;
  for (std::string_view name : kEditorFiles)
    if (name != "root_meta_info.json" && fs::is_regular_file(folder / fs::path(name), error))
      return true;
  return false;
}

// The project folder whose Timelines folder holds `output`, if any.
std::optional<fs::path> ProjectOfTimelines(const fs::path& output) {
  std::error_code error;
  fs::path absolute = fs::absolute(output, error);
  if (error) return std::nullopt;
  absolute = absolute.lexically_normal();
  // Walks up from the output's own folder and stops before the root; for an output at
  // .../p/Timelines/x/out.srt it checks x, then Timelines, whose parent p must be a project.
  for (fs::path folder = absolute.parent_path(); folder.has_relative_path();
       folder = folder.parent_path())
    if (SameLetters(Utf8FromPath(folder.filename()), "Timelines") &&
        IsProjectFolder(folder.parent_path()))
      return folder.parent_path();
  return std::nullopt;
}

}  // namespace

bool IsEditorFileName(const fs::path& name) {
  const std::string text = Utf8FromPath(name);
  for (std::string_view editorFile : kEditorFiles)
    if (SameLetters(text, editorFile)) return true;
  return false;
}

void OutputGuard::AddInput(const fs::path& file, const std::string& name) {
  if (const std::optional<FileIdentity> identity = IdentityOfFile(file))
    inputs_.push_back({*identity, name});
}

void OutputGuard::AddStandardInput(const std::string& name) {
  if (const std::optional<FileIdentity> identity = IdentityOfStandardInput())
    inputs_.push_back({*identity, name});
}

std::string OutputGuard::RefusalFor(const fs::path& output, const std::string& name) const {
  if (const std::optional<FileIdentity> identity = IdentityOfFile(output))
    for (const Input& input : inputs_)
      if (input.identity == *identity)
        return "the output " + name + " is the draft " + input.name +
               " itself; nothing was written, so that the draft is not lost";
  // This name check applies wherever the output lies, whether or not its folder is a project.
  if (IsEditorFileName(output.filename())) {
    const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
    return "the output " + name +
           " has the name of a file that the editor keeps in a project "
           "folder (" +
           Utf8FromPath(folder) + "); nothing was written";
  }
  if (const std::optional<fs::path> project = ProjectOfTimelines(output))
    return "the output " + name +
           " is in the Timelines folder that the editor keeps in the "
           "project " +
           Utf8FromPath(*project) + "; nothing was written";
  return {};
}
