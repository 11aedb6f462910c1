/*
 * Registers and creates the drafts window and routes its messages. The window procedure allocates
 * a WindowState on WM_NCCREATE, keeps it in the window's user data and deletes it on WM_NCDESTROY;
 * the messages in between fetch it and pass it to the window's actions, with list notifications
 * and commands told apart by control id. Workers report through the state's mailbox, which posts
 * kWorkerResultsMessage, and a burst of selection changes is folded into one posted
 * kSelectionChangedMessage.
 */
#include "drafts_window/win/main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <memory>

#include "drafts_window/win/controls.h"
#include "drafts_window/win/layout.h"
#include "drafts_window/win/texts.h"
#include "drafts_window/win/window_actions.h"

namespace {

// Bias is UTC minus local time in minutes, so it is negated and turned into seconds, with the
// daylight or standard bias added only for the period now in effect. Example: Bias -60 and
// DaylightBias -60 in summer give -120 minutes, so +7200 seconds.
std::int64_t UtcOffsetSeconds() {
  TIME_ZONE_INFORMATION zone{};
  const DWORD kind = GetTimeZoneInformation(&zone);
  LONG bias = zone.Bias;
  if (kind == TIME_ZONE_ID_DAYLIGHT) bias += zone.DaylightBias;
  if (kind == TIME_ZONE_ID_STANDARD) bias += zone.StandardBias;
  return -std::int64_t{bias} * 60;
}

// Null before WM_NCCREATE stores the state and after WM_NCDESTROY clears it.
WindowState* StateOf(HWND window) {
  return reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// LVN_ODFINDITEMW is the only code answered with something other than 0: the row found, or -1.
LRESULT Notified(WindowState& state, NMHDR& header) {
  switch (header.code) {
    // Cell texts are asked for here for both lists; FillCell tells them apart by idFrom.
    case LVN_GETDISPINFOW:
      FillCell(state, reinterpret_cast<NMLVDISPINFOW&>(header));
      return 0;
    case LVN_ODFINDITEMW:
      return FindRow(state, reinterpret_cast<NMLVFINDITEMW&>(header));
    case LVN_COLUMNCLICK:
      if (header.idFrom == IDC_PROJECTS) {
        SortByColumn(state, reinterpret_cast<NMLISTVIEW&>(header).iSubItem);
      }
      return 0;
    case LVN_ITEMCHANGED:
    case LVN_ODSTATECHANGED:
      // One preview for a burst of changes, such as a click that moves the selection.
      if (header.idFrom == IDC_PROJECTS && !state.selectionChangePosted) {
        // The flag stays set until SelectionChanged clears it, so notifications arriving before
        // the posted message is handled post nothing more.
        state.selectionChangePosted = true;
        PostMessageW(state.window, kSelectionChangedMessage, 0, 0);
      }
      return 0;
    case LVN_KEYDOWN:
      // Ctrl+A selects every project shown, for an export of them all.
      if (header.idFrom == IDC_PROJECTS && reinterpret_cast<NMLVKEYDOWN&>(header).wVKey == 'A' &&
          GetKeyState(VK_CONTROL) < 0) {
        SelectAllProjects(state);
      }
      return 0;
    case NM_CLICK:
    case NM_RETURN:
      // These codes count only from the link control; the same codes from the lists are ignored.
      if (header.idFrom == IDC_OPEN_FOLDER) OpenOutputFolder(state);
      return 0;
  }
  return 0;
}

// id and code are the low and high words of WM_COMMAND; buttons and menu ids act whatever the
// code.
void Commanded(WindowState& state, int id, int code) {
  switch (id) {
    case IDC_FILTER:
      if (code == EN_CHANGE) FilterChanged(state);
      break;
    case IDC_TRACK:
    case IDC_KIND:
      if (code == CBN_SELCHANGE) PreviewChoiceChanged(state);
      break;
    case IDC_ADD_FOLDER:
      AddFolder(state);
      break;
    case IDC_FORGET_FOLDER:
      ForgetFolder(state);
      break;
    case IDC_REFRESH:
      Rescan(state);
      break;
    case IDC_EXPORT:
      StartExport(state);
      break;
    case IDC_CANCEL:
    case IDCANCEL:  // Esc, by the dialog keys
      CancelExport(state);
      break;
    case IDM_COPY:
      CopyPreviewText(state);
      break;
    case IDM_FOCUS_FILTER:
      FocusFilter(state);
      break;
  }
}

LRESULT CALLBACK DraftsWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for the messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, which is why that
  // case checks it; the other cases take it as set.
  WindowState* state = StateOf(window);
  switch (message) {
    case WM_NCCREATE: {
      // The window owns its state from here until WM_NCDESTROY.
      const auto* places = static_cast<const ProjectPlaces*>(
          reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
      // lpCreateParams is the address CreateDraftsWindow passed; the places are taken into the new
      // state while that caller's object still exists.
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(new WindowState(window, *places)));
      // DefWindowProcW then returns TRUE for WM_NCCREATE, so creation goes on.
      break;
    }
    case WM_CREATE:
      // Returning -1 makes CreateWindowExW fail and return null, which CreateDraftsWindow passes
      // on.
      return CreateControls(window) && SetUpWindow(*state) ? 0 : -1;
    case WM_SIZE:
      LayOutControls(window, state->dpi);
      return 0;
    case WM_GETMINMAXINFO: {
      // Before WM_NCCREATE there is no state, so the DPI is read from the window itself.
      const UINT dpi = state ? state->dpi : DpiOf(window);
      const SIZE minimum =
          OuterSize({Scale(kMinimumClientSize.cx, dpi), Scale(kMinimumClientSize.cy, dpi)},
                    kDraftsWindowStyle, kDraftsWindowExStyle, dpi);
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {minimum.cx, minimum.cy};
      return 0;
    }
    case WM_DPICHANGED:
      // The high word of wParam is the new DPI; lParam is the rectangle Windows suggests for it.
      ChangeDpi(*state, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_COMMAND:
      Commanded(*state, LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return Notified(*state, *reinterpret_cast<NMHDR*>(lParam));
    case WM_CTLCOLORSTATIC:
      // The preview's message stands where the preview's rows would: on the same background.
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == IDC_PREVIEW_MESSAGE) {
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_GRAYTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_NEXTDLGCTL:
      // The dialog keys' way of moving the focus (a label's mnemonic sends it), which only dialog
      // boxes handle by themselves: to the control named, or to the next or previous tab stop.
      SetFocus(LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                              : GetNextDlgTabItem(window, GetFocus(), wParam != 0));
      return 0;
    case WM_DROPFILES:
      AddDropped(*state, reinterpret_cast<HDROP>(wParam));
      return 0;
    case kWorkerResultsMessage:
      TakeWorkerResults(*state);
      return 0;
    case kSelectionChangedMessage:
      SelectionChanged(*state);
      return 0;
    case WM_DESTROY:
      // Ends the message loop in wWinMain with exit code 0.
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      // The workers end here, before the window's handle is gone.
      std::unique_ptr<WindowState>(state).reset();
      // Cleared so that StateOf gives null rather than the freed pointer.
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HICON LoadProgramIcon(HINSTANCE instance, int sizeMetric) {
  const int size = GetSystemMetrics(sizeMetric);
  // LR_SHARED leaves the icon owned by the system, so it is never destroyed here; the size follows
  // the metric, one for the large icon and one for the small.
  return static_cast<HICON>(
      LoadImageW(instance, L"DEFAULT_ICON", IMAGE_ICON, size, size, LR_SHARED));
}

}  // namespace

// Each worker's job reports into the mailbox, so the mailbox must stay alive for as long as any
// worker runs.
WindowState::WindowState(HWND window, ProjectPlaces places)
    : window(window),
      dpi(DpiOf(window)),
      places(std::move(places)),
      utcOffsetSeconds(UtcOffsetSeconds()),
      mailbox(window, kWorkerResultsMessage),
      scanner([this](ScanRequest request, const Cancelled& cancelled) {
        // Runs on the scanner's thread; the request carries the scan number that TakeResult
        // compares to drop results of older scans.
        ScanProjects(std::move(request), mailbox, cancelled);
      }),
      previewer([this](PreviewRequest request, const Cancelled& cancelled) {
        ReadPreview(std::move(request), mailbox, cancelled);
      }),
      exporter([this](ExportRequest request, const Cancelled& cancelled) {
        ExportProjects(std::move(request), mailbox, cancelled);
      }) {}

// Meant for one call per process: registering the same class again fails and makes this return
// null.
HWND CreateDraftsWindow(HINSTANCE instance, int showCommand, ProjectPlaces places) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DraftsWindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadProgramIcon(instance, SM_CXICON);
  windowClass.hIconSm = LoadProgramIcon(instance, SM_CXSMICON);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour index plus one stands for that colour's brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kDraftsWindowClass;
  if (!RegisterClassExW(&windowClass)) return nullptr;

  const std::wstring caption = LoadText(IDS_CAPTION);
  const HWND window = CreateWindowExW(
      kDraftsWindowExStyle, kDraftsWindowClass, caption.c_str(), kDraftsWindowStyle, CW_USEDEFAULT,
      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, &places);
  if (!window) return nullptr;
  // Sized for the DPI of the monitor it opened on, centred in that monitor's work area.
  const UINT dpi = DpiOf(window);
  const SIZE size =
      OuterSize({Scale(kInitialClientSize.cx, dpi), Scale(kInitialClientSize.cy, dpi)},
                kDraftsWindowStyle, kDraftsWindowExStyle, dpi);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& area = monitor.rcWork;
  // Centring example: a work area 1920 wide from 0 and a window 1000 wide give a left edge of 460.
  SetWindowPos(window, nullptr, area.left + (area.right - area.left - size.cx) / 2,
               area.top + (area.bottom - area.top - size.cy) / 2, size.cx, size.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window, showCommand);
  // The focus starts in the project list.
  SetFocus(GetDlgItem(window, IDC_PROJECTS));
  return window;
}
