/*
 * Shows the system's dialogs for saving one file or picking a folder. Each public function creates
 * its dialog through COM and adds options limiting the choice to existing file system paths. It
 * then hands the dialog to ShowAndTakeChoice, which sets the starting folder, shows it and turns
 * the chosen shell item into a path. COM must be initialized on the calling thread, or
 * CoCreateInstance fails and the empty path comes back.
 */
#include "drafts_window/win/file_dialogs.h"

#include <shobjidl.h>
#include <wrl/client.h>

#include <memory>

using Microsoft::WRL::ComPtr;

namespace {

// Deleter so the string from GetDisplayName is released with CoTaskMemFree on every return path.
struct TaskMemoryFree {
  void operator()(wchar_t* text) const noexcept { CoTaskMemFree(text); }
};

// Shows the dialog in the folder, if any; the file system path of what the user chose, or empty.
std::filesystem::path ShowAndTakeChoice(IFileDialog& dialog, HWND owner,
                                        const std::filesystem::path& folder) {
  ComPtr<IShellItem> start;
  // A folder that cannot be parsed into a shell item is ignored, and the dialog opens where it
  // otherwise would.
  if (!folder.empty() &&
      SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_PPV_ARGS(&start)))) {
    dialog.SetFolder(start.Get());
  }
  ComPtr<IShellItem> item;
  // Cancelling makes Show fail, so a cancel and an error both give the empty path.
  if (FAILED(dialog.Show(owner)) || FAILED(dialog.GetResult(&item))) return {};
  wchar_t* path = nullptr;
  // Fails for a chosen item that has no file system path, again giving the empty path.
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return {};
  const std::unique_ptr<wchar_t, TaskMemoryFree> owned(path);
  return std::filesystem::path(owned.get());
}

}  // namespace

std::filesystem::path ChooseFileToSave(HWND owner, const std::wstring& proposedName,
                                       const std::wstring& typeName, const std::wstring& extension,
                                       const std::filesystem::path& folder) {
  ComPtr<IFileSaveDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&dialog)))) {
    return {};
  }
  const std::wstring pattern = L"*." + extension;
  // The filter offers one type only, for example "*.txt" for the extension "txt"; the pattern
  // string outlives the SetFileTypes call.
  const COMDLG_FILTERSPEC types[] = {{typeName.c_str(), pattern.c_str()}};
  dialog->SetFileTypes(1, types);
  dialog->SetDefaultExtension(extension.c_str());
  dialog->SetFileName(proposedName.c_str());
  FILEOPENDIALOGOPTIONS options = 0;
  // The dialog's existing options are read first so the added flags keep them.
  dialog->GetOptions(&options);
  // FOS_OVERWRITEPROMPT makes the dialog ask before an existing file is chosen for replacing.
  dialog->SetOptions(options | FOS_OVERWRITEPROMPT | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
  return ShowAndTakeChoice(*dialog.Get(), owner, folder);
}

std::filesystem::path ChooseFolder(HWND owner, const std::filesystem::path& folder) {
  ComPtr<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&dialog)))) {
    return {};
  }
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
  return ShowAndTakeChoice(*dialog.Get(), owner, folder);
}
