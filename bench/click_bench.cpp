// The program itself clicked many times on one pasted draft, its memory read from outside after
// each click: the growth per click of the whole program, window and right box included.
//   click_bench DRAFT.json CLICKS
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/win/main_window_layout.h"
#include "tests/support/pasting.h"
#include "tests/support/read_file.h"
#include "tests/support/running_program.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: click_bench DRAFT.json CLICKS\n");
    return 2;
  }
  constexpr int kWarmUp = 3;  // first clicks: the engine's and the heaps' one-time growth
  const int clicks = std::max(_wtoi(argv[2]), kWarmUp + 1);
  RunningProgram program(Build::kProduct);
  const HWND window = program.WaitForWindow();
  if (!window) {
    std::fprintf(stderr, "the program's window did not show\n");
    return 1;
  }
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::wstring output = std::wstring(folder) + L"click_bench.txt";
  SetDlgItemTextW(window, 编辑框2, output.c_str());
  if (!PasteInto(GetDlgItem(window, 编辑框1), Decode(CP_UTF8, ReadFileBytes(argv[1])))) {
    std::fprintf(stderr, "the paste failed\n");
    return 1;
  }
  const HWND right = GetDlgItem(window, 编辑框3);
  const POINT button = CentreOf(GetDlgItem(window, 按钮1));
  std::size_t warm = 0;
  for (int i = 0; i < clicks; ++i) {
    const std::size_t before = program.TextOf(right).size();
    program.Click(button);
    // Every click appends the draft's lines to the right box.
    if (!WaitUntil([&] { return program.TextOf(right).size() != before; },
                   std::chrono::seconds(60))) {
      std::fprintf(stderr, "click %d changed nothing\n", i + 1);
      return 1;
    }
    if (i + 1 == kWarmUp) warm = program.PrivateBytes();
  }
  const std::size_t last = program.PrivateBytes();
  std::printf(
      "program %ls clicks=%d private_mb=%.1f private_mb_per_click=%.3f box_kb=%.1f\n", argv[1],
      clicks, last / 1048576.0,
      (static_cast<double>(last) - static_cast<double>(warm)) / 1048576.0 / (clicks - kWarmUp),
      program.TextOf(right).size() * 2 / 1024.0);
  std::fflush(stdout);
  program.Press({VK_ESCAPE});
  DeleteFileW(output.c_str());
  return program.WaitForExit() == 0 ? 0 : 1;
}
