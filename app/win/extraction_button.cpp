/*
 * Reads the left and file-name boxes as wide text converted to the system code page, runs
 * RunExtraction on the shared state under a wait cursor, and shows its result, converted back, in
 * the right box.
 */
#include "app/win/extraction_button.h"

#include <utility>

#include "app/core/extraction_command.h"
#include "app/win/main_window_layout.h"
#include "app/win/test_hooks.h"
#include "app/win/wait_cursor.h"
#include "platform/code_page.h"

namespace {

Text TextOf(HWND window, ControlId box) {
  const HWND control = GetDlgItem(window, box);
  // Room for the length plus the NUL; the string is then cut to the count GetWindowTextW copied.
  WideText text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return ToMultiByte(text);
}

}  // namespace

void OnExtractionButton(HWND window, ExtractionState& state) {
  HookRecordsCursor();
  {
    // A large draft takes seconds, during which the window cannot respond.
    const WaitCursor busy;
    Text json = TextOf(window, 编辑框1);
    Text fileName = TextOf(window, 编辑框2);
    const Text shown =
        RunExtraction(state.document, state.resultText, std::move(json), std::move(fileName));
    HookRecordsCursor();  // as the command ends
    SetDlgItemTextW(window, 编辑框3, ToWide(shown).c_str());
  }
  HookRecordsCursor();
}
