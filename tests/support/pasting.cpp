/*
 * Pastes text into an edit box the way a user would. The text is put on the clipboard as
 * CF_UNICODETEXT, the box's whole content is selected, and WM_PASTE replaces it. Decode turns
 * bytes in a given code page into UTF-16.
 */
#include "tests/support/pasting.h"

#include <cstring>

namespace {

// Replaces whatever the clipboard held. Returns false if the clipboard cannot be opened or the
// memory cannot be allocated, locked or handed over.
bool CopyToClipboard(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  // Includes the null terminator, which CF_UNICODETEXT requires.
  const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  bool placed = false;
  if (memory) {
    if (void* locked = GlobalLock(memory)) {
      std::memcpy(locked, text.c_str(), size);
      GlobalUnlock(memory);
      placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    if (!placed) GlobalFree(memory);  // otherwise the clipboard owns it
  }
  CloseClipboard();
  return placed;
}

}  // namespace

std::wstring Decode(UINT codePage, const std::string& bytes) {
  // Sized to the byte count. The returned unit count trims the string, and a failed conversion
  // returns 0, giving an empty string.
  std::wstring text(bytes.size(), L'\0');
  text.resize(static_cast<std::size_t>(
      MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                          static_cast<int>(text.size()))));
  return text;
}

bool PasteInto(HWND box, const std::wstring& text) {
  if (!CopyToClipboard(text)) return false;
  // Selecting from 0 to -1 selects everything, so the paste replaces the box's content instead of
  // inserting into it.
  SendMessageW(box, EM_SETSEL, 0, -1);
  SendMessageW(box, WM_PASTE, 0, 0);  // sent: returns when the box has taken the text
  return true;
}
