// Times the drafts window under Wine on a machine of many projects, from outside, as a user
// waits for it: from its start to the list of names, to every count, and from the selection of
// one project to its preview.
//   drafts_bench LOCALAPPDATA PROJECTS PREVIEWED_NAME
// LOCALAPPDATA holds the editor's drafts folder with PROJECTS projects; PREVIEWED_NAME is the one
// previewed. Prints one line of figures in seconds.
#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "drafts_window/win/resource_ids.h"
#include "tests/support/controls_from_outside.h"
#include "tests/support/running_program.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

int RowCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

std::string Narrow(const wchar_t* text) {
  std::string narrow;
  for (; *text; ++text) narrow += static_cast<char>(*text);
  return narrow;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: drafts_bench LOCALAPPDATA PROJECTS PREVIEWED_NAME\n");
    return 2;
  }
  const ScopedVariable localAppData("LOCALAPPDATA", Narrow(argv[1]));
  const ScopedVariable appData("APPDATA", Narrow(argv[1]) + "\\Roaming");
  const int projects = std::stoi(argv[2]);
  const std::wstring previewed = argv[3];
  using namespace std::chrono_literals;

  const Clock::time_point start = Clock::now();
  RunningProgram program(ProgramPath(Build::kDrafts));
  const HWND window = program.WaitForWindowOfClass(L"QuillmereDraftsWindow");
  if (!window) {
    std::fprintf(stderr, "the window did not show\n");
    return 1;
  }
  const double windowShown = Since(start);
  const HWND list = GetDlgItem(window, IDC_PROJECTS);
  WaitUntil([&] { return RowCount(list) == projects; }, 60s);
  const double firstList = Since(start);
  // The status bar tells the number of projects, without "reading", once every count is in.
  const HWND status = GetDlgItem(window, IDC_STATUS);
  const std::wstring done = L"共 " + std::to_wstring(projects) + L" 个草稿";
  const bool counted = WaitUntil([&] { return StatusBarText(status) == done; }, 300s);
  const double allCounts = Since(start);

  // The row of the previewed project, by its name.
  const auto rows = ListViewRows(list);
  int row = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i][0] == previewed) row = static_cast<int>(i);
  }
  const HWND preview = GetDlgItem(window, IDC_PREVIEW);
  const Clock::time_point selected = Clock::now();
  SelectListRows(list, {row});
  WaitUntil([&] { return IsWindowVisible(preview) && RowCount(preview) > 0; }, 60s);
  const double previewShown = Since(selected);

  std::printf(
      "window_s=%.3f first_list_s=%.3f all_counts_s=%.3f preview_s=%.3f rows=%d "
      "preview_rows=%d counted=%d\n",
      windowShown, firstList, allCounts, previewShown, RowCount(list), RowCount(preview),
      counted ? 1 : 0);
  PostMessageW(window, WM_CLOSE, 0, 0);
  return program.WaitForExit() == 0 && row >= 0 ? 0 : 1;
}
