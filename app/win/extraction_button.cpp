#include "app/win/extraction_button.h"

void OnExtractionButton(HWND /*window*/) {}
