#pragma once

#include <windows.h>

// Shows the wait cursor from its construction to its end, then puts back the cursor that was
// there before: for a blocking operation, during which the window answers no messages.
class WaitCursor {
 public:
  WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor() { SetCursor(previous_); }

 private:
  HCURSOR previous_;
};
