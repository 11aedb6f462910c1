/*
 * Finds a dialog box of a given process by polling the top-level windows, and answers it with
 * synthetic keyboard input that goes to whichever window has the focus. AnswerFileDialog chains
 * the other helpers: it brings the dialog to the front, selects the name box text, types the path,
 * waits for the box to show it, presses Enter and waits for the dialog to close.
 */
#include "tests/support/system_dialogs.h"

#include "tests/support/running_program.h"

namespace {

// The identifier of the file name box in the system's file dialogs.
constexpr int kNameBox = 1152;

struct DialogSearch {
  DWORD processId;
  HWND found;
};

// Accepts only visible windows of the process whose class is exactly "#32770". The first such
// window ends the search.
BOOL CALLBACK FindDialog(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<DialogSearch*>(parameter);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  wchar_t name[16] = L"";
  GetClassNameW(window, name, 16);
  if (processId != search->processId || !IsWindowVisible(window) ||
      std::wstring(name) != L"#32770") {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

INPUT Key(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

HWND WaitForDialogOf(DWORD processId) {
  DialogSearch search{processId, nullptr};
  WaitUntil([&] {
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  });
  return search.found;
}

void PressKeys(const std::vector<WORD>& keys) {
  std::vector<INPUT> inputs;
  for (WORD key : keys) inputs.push_back(Key(key, false));
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) inputs.push_back(Key(*key, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void TypeText(const std::wstring& text) {
  // Each UTF-16 unit goes as a KEYEVENTF_UNICODE down and up pair without a virtual key, so the
  // keyboard layout plays no part. A character outside the BMP goes as two such pairs, one per
  // surrogate.
  for (const wchar_t c : text) {
    INPUT inputs[2]{};
    for (INPUT& input : inputs) {
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
  }
}

std::wstring ProposedName(HWND dialog) {
  const HWND box = GetDlgItem(dialog, kNameBox);
  // Same length-then-text reading as RunningProgram::TextOf: the buffer has one extra unit for the
  // null and is resized to the count returned.
  std::wstring text(static_cast<std::size_t>(SendMessageW(box, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

bool AnswerFileDialog(HWND dialog, const std::wstring& path) {
  SetForegroundWindow(dialog);
  WaitUntil([&] { return GetForegroundWindow() == dialog; });
  // The name box has the focus when the dialog opens: its text is selected whole, then replaced.
  PressKeys({VK_HOME});
  PressKeys({VK_SHIFT, VK_END});
  TypeText(path);
  // Typed events arrive asynchronously, so Enter waits until the box shows the whole path. An
  // Enter sent early would accept a partial name.
  WaitUntil([&] { return ProposedName(dialog) == path; });
  PressKeys({VK_RETURN});
  // A dialog that is destroyed or only hidden both count as gone. The answer is false after ten
  // seconds.
  return WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}
