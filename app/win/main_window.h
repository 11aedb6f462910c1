#pragma once

#include <windows.h>

#include "json/json_document.h"
#include "platform/text.h"

// What the button works on: the document it loads and the lines collected so far. The caller
// owns both and keeps them alive for as long as the window lives.
struct ExtractionState {
  JsonDocument& document;
  Text& resultText;
};

// Registers the main window's class, creates the window centred on the primary screen with its
// controls, and shows it. Its button then works on `state`. Null when the window cannot be
// created.
HWND CreateMainWindow(HINSTANCE instance, int showCommand, ExtractionState& state);
