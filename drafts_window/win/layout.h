#pragma once

#include <windows.h>

#include <commctrl.h>

#include "drafts_window/win/dpi.h"
#include "drafts_window/win/resource_ids.h"

// The window's controls in creation order (which is the tab order), each placed by its four edges.
// Lengths are at 96 DPI and scaled to the window's DPI when placed.

// What an edge is measured from: the client area's left or top, its right or the top of the
// status bar, the line between the two lists, or the client area's bottom.
enum class From : unsigned char { kStart, kEnd, kSplit, kBottom };

struct Edge {
  From from;
  int offset;
};

struct ControlLayout {
  int id;
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
  UINT textId;  // 0: no text
  Edge left, top, right, bottom;
};

inline constexpr wchar_t kDraftsWindowClass[] = L"QuillmereDraftsWindow";
inline constexpr DWORD kDraftsWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
inline constexpr DWORD kDraftsWindowExStyle =
    WS_EX_APPWINDOW | WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;
// The client area when the window opens, and the least it may shrink to.
inline constexpr SIZE kInitialClientSize{960, 640};
inline constexpr SIZE kMinimumClientSize{720, 440};

namespace layout {

inline constexpr int kMargin = 8;
inline constexpr int kRow = 24;        // buttons, edit boxes and closed combo boxes
inline constexpr int kLabelDrop = 4;   // a label's text lines up with the box beside it
inline constexpr int kDropDown = 200;  // a combo box's height includes its open list
inline constexpr int kListsTop = kMargin + kRow + kMargin;
// Below the preview: the export row, then the status bar.
inline constexpr int kExportRowTop = kMargin + kRow;
// The project list takes this share of the height the two lists and the preview's row share.
inline constexpr int kProjectShareOf20 = 9;

constexpr Edge Start(int offset) { return {From::kStart, offset}; }
constexpr Edge End(int offset) { return {From::kEnd, offset}; }
constexpr Edge Split(int offset) { return {From::kSplit, offset}; }
constexpr Edge Bottom(int offset) { return {From::kBottom, offset}; }

inline constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD kTab = kChild | WS_TABSTOP;
inline constexpr DWORD kLabel = kChild | SS_LEFT;
inline constexpr DWORD kButton = kTab | BS_PUSHBUTTON;
inline constexpr DWORD kCombo = kTab | WS_VSCROLL | CBS_DROPDOWNLIST;
inline constexpr DWORD kList = kTab | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;

}  // namespace layout

inline constexpr ControlLayout kControls[] = {
    // The top row: the filter, the folders, refreshing.
    {IDC_FILTER_LABEL, WC_STATICW, layout::kLabel, 0, IDS_FILTER_LABEL, layout::Start(8),
     layout::Start(8 + layout::kLabelDrop), layout::Start(78), layout::Start(8 + layout::kRow)},
    {IDC_FILTER, WC_EDITW, layout::kTab | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 0, layout::Start(80),
     layout::Start(8), layout::End(8 + 96 + 8 + 128 + 8 + 128 + 16),
     layout::Start(8 + layout::kRow)},
    {IDC_ADD_FOLDER, WC_BUTTONW, layout::kButton, 0, IDS_ADD_FOLDER,
     layout::End(8 + 96 + 8 + 128 + 8 + 128), layout::Start(8), layout::End(8 + 96 + 8 + 128 + 8),
     layout::Start(8 + layout::kRow)},
    {IDC_FORGET_FOLDER, WC_BUTTONW, layout::kButton | WS_DISABLED, 0, IDS_FORGET_FOLDER,
     layout::End(8 + 96 + 8 + 128), layout::Start(8), layout::End(8 + 96 + 8),
     layout::Start(8 + layout::kRow)},
    {IDC_REFRESH, WC_BUTTONW, layout::kButton, 0, IDS_REFRESH, layout::End(8 + 96),
     layout::Start(8), layout::End(8), layout::Start(8 + layout::kRow)},
    // The projects.
    {IDC_PROJECTS, WC_LISTVIEWW, layout::kList, WS_EX_CLIENTEDGE, 0, layout::Start(8),
     layout::Start(layout::kListsTop), layout::End(8), layout::Split(0)},
    // The preview's choices, then the preview, or why there is none.
    {IDC_TRACK_LABEL, WC_STATICW, layout::kLabel, 0, IDS_TRACK_LABEL, layout::Start(8),
     layout::Split(8 + layout::kLabelDrop), layout::Start(78), layout::Split(8 + layout::kRow)},
    {IDC_TRACK, WC_COMBOBOXW, layout::kCombo, 0, 0, layout::Start(80), layout::Split(8),
     layout::Start(240), layout::Split(8 + layout::kDropDown)},
    {IDC_KIND_LABEL, WC_STATICW, layout::kLabel, 0, IDS_KIND_LABEL, layout::Start(256),
     layout::Split(8 + layout::kLabelDrop), layout::Start(326), layout::Split(8 + layout::kRow)},
    {IDC_KIND, WC_COMBOBOXW, layout::kCombo, 0, 0, layout::Start(328), layout::Split(8),
     layout::Start(488), layout::Split(8 + layout::kDropDown)},
    {IDC_PREVIEW, WC_LISTVIEWW, layout::kList, WS_EX_CLIENTEDGE, 0, layout::Start(8),
     layout::Split(8 + layout::kRow + 8), layout::End(8), layout::End(8 + layout::kExportRowTop)},
    {IDC_PREVIEW_MESSAGE, WC_STATICW, WS_CHILD | SS_LEFT | SS_NOPREFIX, WS_EX_CLIENTEDGE, 0,
     layout::Start(8), layout::Split(8 + layout::kRow + 8), layout::End(8),
     layout::End(8 + layout::kExportRowTop)},
    // Exporting.
    {IDC_FORMAT_LABEL, WC_STATICW, layout::kLabel, 0, IDS_FORMAT_LABEL, layout::Start(8),
     layout::End(layout::kExportRowTop - layout::kLabelDrop), layout::Start(78), layout::End(8)},
    {IDC_FORMAT, WC_COMBOBOXW, layout::kCombo, 0, 0, layout::Start(80),
     layout::End(layout::kExportRowTop), layout::Start(170),
     layout::End(layout::kExportRowTop - layout::kDropDown)},
    {IDC_ENCODING_LABEL, WC_STATICW, layout::kLabel, 0, IDS_ENCODING_LABEL, layout::Start(186),
     layout::End(layout::kExportRowTop - layout::kLabelDrop), layout::Start(256), layout::End(8)},
    {IDC_ENCODING, WC_COMBOBOXW, layout::kCombo, 0, 0, layout::Start(258),
     layout::End(layout::kExportRowTop), layout::Start(348),
     layout::End(layout::kExportRowTop - layout::kDropDown)},
    {IDC_EXPORT, WC_BUTTONW, layout::kButton, 0, IDS_EXPORT, layout::Start(364),
     layout::End(layout::kExportRowTop), layout::Start(484), layout::End(8)},
    {IDC_PROGRESS, PROGRESS_CLASSW, WS_CHILD, 0, 0, layout::Start(500),
     layout::End(layout::kExportRowTop - 4), layout::End(8 + 96 + 8), layout::End(12)},
    {IDC_CANCEL, WC_BUTTONW, (layout::kButton | WS_TABSTOP) & ~WS_VISIBLE, 0, IDS_CANCEL,
     layout::End(8 + 96), layout::End(layout::kExportRowTop), layout::End(8), layout::End(8)},
    // What was done, and the folder it went to.
    {IDC_STATUS, STATUSCLASSNAMEW, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBARS_SIZEGRIP, 0, 0,
     layout::Start(0), layout::End(0), layout::End(0), layout::Bottom(0)},
    {IDC_OPEN_FOLDER, WC_LINK, WS_CHILD | WS_TABSTOP, 0, IDS_OPEN_FOLDER, layout::End(180),
     layout::End(-3), layout::End(24), layout::Bottom(2)},
};

// The rectangle of a control in a client area of the size, whose status bar is `statusHeight`
// pixels high, at the DPI.
constexpr RECT PlaceControl(const ControlLayout& control, SIZE client, int statusHeight, UINT dpi) {
  const LONG listsTop = Scale(layout::kListsTop, dpi);
  const LONG previewRowsBottom = client.cy - statusHeight - Scale(8 + layout::kExportRowTop, dpi);
  const LONG split = listsTop + (previewRowsBottom - listsTop) * layout::kProjectShareOf20 / 20;
  auto place = [&](Edge edge, LONG extent) -> LONG {
    const LONG offset = Scale(edge.offset, dpi);
    switch (edge.from) {
      case From::kStart:
        return offset;
      case From::kEnd:
        return extent - offset;
      case From::kSplit:
        return split + offset;
      case From::kBottom:
        return client.cy - offset;
    }
    return offset;
  };
  const LONG height = client.cy - statusHeight;
  return {place(control.left, client.cx), place(control.top, height),
          place(control.right, client.cx), place(control.bottom, height)};
}
