// Times the paste of drafts into the left box of the running program, through the clipboard, as
// a user pastes them: the edit box's wrapping of long lines dominates.
//   paste_bench DRAFT.json...
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/win/main_window_layout.h"
#include "tests/support/pasting.h"
#include "tests/support/read_file.h"
#include "tests/support/running_program.h"

int wmain(int argc, wchar_t** argv) {
  RunningProgram program(Build::kProduct);
  const HWND window = program.WaitForWindow();
  if (!window) {
    std::fprintf(stderr, "the program's window did not show\n");
    return 1;
  }
  const HWND left = GetDlgItem(window, 编辑框1);
  for (int i = 1; i < argc; ++i) {
    const std::string utf8 = ReadFileBytes(argv[i]);
    const std::wstring json = Decode(CP_UTF8, utf8);
    const auto start = std::chrono::steady_clock::now();
    const bool pasted = PasteInto(left, json);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const bool complete = pasted && program.TextOf(left).size() == json.size();
    std::printf("paste %ls bytes=%zu seconds=%.3f complete=%d\n", argv[i], utf8.size(),
                took.count(), complete ? 1 : 0);
    std::fflush(stdout);
  }
  program.Press({VK_ESCAPE});
  return program.WaitForExit() == 0 ? 0 : 1;
}
