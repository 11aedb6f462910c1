/*
 * Builds the window's child controls from the kControls table and wraps the list view, header and
 * combo box messages the window uses. CreateControls makes each control at zero size.
 * LayOutControls must then run once the client size is known, and again whenever the size or DPI
 * changes, to place them through PlaceControl. The column helpers work through the list view's
 * header, so AddColumns has to run before RescaleColumns or ShowSortArrow find any columns to act
 * on.
 */
#include "drafts_window/win/controls.h"

#include <commctrl.h>

#include "drafts_window/win/layout.h"
#include "drafts_window/win/texts.h"

bool CreateControls(HWND window) {
  // The controls belong to the same module instance as their parent window.
  auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
  for (const ControlLayout& control : kControls) {
    const std::wstring text = control.textId ? LoadText(control.textId) : std::wstring();
    // Placed when the window first gets its size.
    const HWND made = CreateWindowExW(
        control.exStyle, control.className, text.c_str(), control.style, 0, 0, 0, 0, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance, nullptr);
    // Stops at the first control that fails, and the controls already made stay where they are.
    if (!made) return false;
  }
  return true;
}

void LayOutControls(HWND window, UINT dpi) {
  const HWND status = GetDlgItem(window, IDC_STATUS);
  // The status bar is sized first because its height, taken from its window rectangle, decides
  // where the other controls end.
  SendMessageW(status, WM_SIZE, 0, 0);  // the status bar places itself
  RECT statusRect{};
  GetWindowRect(status, &statusRect);
  RECT client{};
  GetClientRect(window, &client);
  const SIZE size{client.right, client.bottom};
  // The moves are batched so the controls are repositioned together. If one DeferWindowPos returns
  // null, the remaining moves are skipped and EndDeferWindowPos is not called.
  const HDWP positions = BeginDeferWindowPos(static_cast<int>(std::size(kControls)));
  HDWP next = positions;
  for (const ControlLayout& control : kControls) {
    // The status bar already placed itself above.
    if (control.id == IDC_STATUS) continue;
    const RECT rect = PlaceControl(control, size, statusRect.bottom - statusRect.top, dpi);
    if (next) {
      next = DeferWindowPos(next, GetDlgItem(window, control.id), nullptr, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top,
                            SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (next) EndDeferWindowPos(next);
  // The status bar's first part leaves room for the link.
  const int parts[] = {size.cx - Scale(190, dpi), -1};
  SendMessageW(status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
}

void SetControlsFont(HWND window, HFONT font) {
  for (const ControlLayout& control : kControls) {
    SendMessageW(GetDlgItem(window, control.id), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
}

void AddColumns(HWND list, std::span<const ColumnLayout> columns, UINT dpi) {
  int index = 0;
  for (const ColumnLayout& layout : columns) {
    std::wstring title = LoadText(layout.titleId);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.fmt = layout.format;
    // Widths in the table are at 96 DPI; for example, 200 at 120 DPI becomes (24000 + 48) / 96 =
    // 250.
    column.cx = Scale(layout.width, dpi);
    // The pointer is into title, which lives until the message has returned.
    column.pszText = title.data();
    column.iSubItem = index;
    SendMessageW(list, LVM_INSERTCOLUMNW, index++, reinterpret_cast<LPARAM>(&column));
  }
}

namespace {

// Counts the columns as the items of the list view's header control.
int ColumnCount(HWND list) {
  return static_cast<int>(SendMessageW(
      reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
}

}  // namespace

void RescaleColumns(HWND list, UINT from, UINT to) {
  // Current widths are scaled, so widths the user dragged keep their proportion. For example, 250
  // pixels going from 120 to 144 DPI becomes 300.
  for (int column = 0, count = ColumnCount(list); column < count; ++column) {
    const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
    SendMessageW(list, LVM_SETCOLUMNWIDTH, column,
                 MulDiv(width, static_cast<int>(to), static_cast<int>(from)));
  }
}

void ShowSortArrow(HWND list, int sorted, bool ascending) {
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  for (int column = 0, count = ColumnCount(list); column < count; ++column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
    // Both arrow flags are cleared on every column, so at most one column shows an arrow. A sorted
    // index that matches no column leaves none.
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (column == sorted) item.fmt |= ascending ? HDF_SORTUP : HDF_SORTDOWN;
    SendMessageW(header, HDM_SETITEMW, column, reinterpret_cast<LPARAM>(&item));
  }
}

void SetChoices(HWND combo, const std::vector<std::wstring>& choices, int selected) {
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const std::wstring& choice : choices) {
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.c_str()));
  }
  SendMessageW(combo, CB_SETCURSEL, selected, 0);
}

int ChoiceOf(HWND combo) {
  const auto index = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
  // CB_ERR means nothing is selected, which then reads as the first choice.
  return index == CB_ERR ? 0 : index;
}

std::wstring TextOf(HWND control) {
  // The extra character is room for the terminating null that GetWindowTextW writes. The resize
  // trims the string to the count actually copied, so a failed read gives an empty string.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}
