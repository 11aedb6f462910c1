#include "app/win/extraction_button.h"

#include "app/core/extraction_command.h"
#include "app/win/globals.h"
#include "app/win/main_window_layout.h"
#include "app/win/test_hooks.h"
#include "app/win/wait_cursor.h"
#include "platform/code_page.h"

namespace {

// The command's view of the main window: its boxes, found by their control identifiers.
class MainWindowView final : public ExtractionView {
 public:
  explicit MainWindowView(HWND window) : window_(window) {}

  Text JsonText() override {
    HookRecordsCursor();  // as the command starts
    return TextOf(编辑框1);
  }
  Text FileName() override { return TextOf(编辑框2); }
  void ShowResult(const Text& text) override {
    SetDlgItemTextW(window_, 编辑框3, ToWide(text).c_str());
    HookRecordsCursor();  // as it ends
  }

 private:
  Text TextOf(ControlId box) const {
    const HWND control = GetDlgItem(window_, box);
    WideText text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return ToMultiByte(text);
  }

  HWND window_;
};

}  // namespace

void OnExtractionButton(HWND window) {
  HookRecordsCursor();
  {
    // A large draft takes seconds, during which the window cannot respond.
    const WaitCursor busy;
    MainWindowView view(window);
    RunExtraction(*gDocument, gResultText, view);
  }
  HookRecordsCursor();
}
