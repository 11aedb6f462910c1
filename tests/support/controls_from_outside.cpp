/*
 * Lets a test read and drive the list views, combo boxes and status bars of another process, and
 * drop files on its windows. The system does not copy the data behind some messages' pointer
 * parameters, so that data must live in the target's address space. RemoteMemory opens the
 * window's process, commits a read-write block there and frees it when it goes out of scope. Each
 * function writes its structure into such a block, sends the message synchronously with the
 * block's remote address, then reads the results back. Any text buffer sits right after the
 * structure in the same block.
 */
#include "tests/support/controls_from_outside.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cstring>

#include "platform/win/win_owners.h"

namespace {

// Memory in another process, from its making until this goes.
class RemoteMemory {
 public:
  // If the process cannot be opened or the allocation fails, address_ stays null. Write and Read
  // then do nothing, and Parameter gives 0.
  RemoteMemory(HWND window, std::size_t size) : size_(size) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // Asks only for the rights that allocating, reading and writing need.
    process_.reset(
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    if (process_) {
      address_ =
          VirtualAllocEx(process_.get(), nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
  }
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;
  // MEM_RELEASE requires a size of 0 and frees the whole block.
  ~RemoteMemory() {
    if (address_) VirtualFreeEx(process_.get(), address_, 0, MEM_RELEASE);
  }

  // The address as the other process sees it, `offset` bytes in.
  void* At(std::size_t offset = 0) const { return static_cast<char*>(address_) + offset; }
  LPARAM Parameter() const { return reinterpret_cast<LPARAM>(address_); }

  void Write(const void* bytes, std::size_t size, std::size_t offset = 0) const {
    // A write that would run past the allocated size is dropped without notice.
    if (address_ && offset + size <= size_) {
      WriteProcessMemory(process_.get(), At(offset), bytes, size, nullptr);
    }
  }
  void Read(void* bytes, std::size_t size, std::size_t offset = 0) const {
    // A read out of range leaves the caller's buffer as it was.
    if (address_ && offset + size <= size_) {
      ReadProcessMemory(process_.get(), At(offset), bytes, size, nullptr);
    }
  }

 private:
  UniqueHandle process_;
  void* address_ = nullptr;
  std::size_t size_;
};

// Room per cell in characters, terminator included, so longer texts come back cut to 1023
// characters.
constexpr int kCellLength = 1024;

// Counts columns through the list's header control. Neither message carries a pointer, so no
// remote memory is needed.
int ColumnCount(HWND list) {
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  return static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

// Writes the item at offset 0. Only the bits in `mask` change, and row -1 applies the state to
// every row.
void SetRowState(const RemoteMemory& memory, HWND list, int row, UINT state, UINT mask) {
  LVITEMW item{};
  item.stateMask = mask;
  item.state = state;
  memory.Write(&item, sizeof item);
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), memory.Parameter());
}

}  // namespace

std::vector<std::vector<std::wstring>> ListViewRows(HWND list) {
  // Layout: the LVITEMW at offset 0, then 1024 wide characters (2048 bytes) of text buffer.
  const RemoteMemory memory(list, sizeof(LVITEMW) + kCellLength * sizeof(wchar_t));
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  const int columns = ColumnCount(list);
  std::vector<std::vector<std::wstring>> texts;
  for (int row = 0; row < rows; ++row) {
    std::vector<std::wstring>& cells = texts.emplace_back();
    for (int column = 0; column < columns; ++column) {
      LVITEMW item{};
      item.iSubItem = column;
      // A remote address, so the list view writes the cell's text straight into the block.
      item.pszText = static_cast<wchar_t*>(memory.At(sizeof item));
      item.cchTextMax = kCellLength;
      // The item is written again for each cell, so each message carries this cell's column and
      // buffer.
      memory.Write(&item, sizeof item);
      // The returned length excludes the terminator and is capped at 1023, so the read stays
      // inside the buffer.
      const auto length = static_cast<std::size_t>(
          SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), memory.Parameter()));
      std::wstring cell(std::min<std::size_t>(length, kCellLength - 1), L'\0');
      memory.Read(cell.data(), cell.size() * sizeof(wchar_t), sizeof item);
      cells.push_back(cell);
    }
  }
  return texts;
}

std::vector<int> SelectedListRows(HWND list) {
  std::vector<int> rows;
  // Starting at -1 makes the search begin at the first row. It ends when -1 comes back, so rows
  // arrive in index order.
  for (int row = -1; (row = static_cast<int>(SendMessageW(
                          list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0;) {
    rows.push_back(row);
  }
  return rows;
}

void SelectListRows(HWND list, const std::vector<int>& rows) {
  const RemoteMemory memory(list, sizeof(LVITEMW));
  // Clears every row's selection first, so only the given rows end up selected. An empty list just
  // clears it.
  SetRowState(memory, list, -1, 0, LVIS_SELECTED);
  bool first = true;
  for (int row : rows) {
    // Only the first listed row takes the focus.
    const UINT state = first ? LVIS_SELECTED | LVIS_FOCUSED : LVIS_SELECTED;
    SetRowState(memory, list, row, state, state);
    first = false;
  }
}

std::vector<std::wstring> ComboChoices(HWND combo) {
  std::vector<std::wstring> choices;
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    // The combo box's own messages are copied between processes by the system.
    std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, index, 0)) + 1,
                      L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    choices.push_back(text);
  }
  return choices;
}

// CB_ERR (-1) when nothing is chosen.
int ComboChoice(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }

void ChooseInCombo(HWND combo, int index) {
  // CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand with the control's
  // id and handle.
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
}

std::wstring StatusBarText(HWND statusBar, int part) {
  // The low word holds the length in characters, and the high word holds other information.
  const auto length = LOWORD(SendMessageW(statusBar, SB_GETTEXTLENGTHW, part, 0));
  // One extra character of room for the terminator that SB_GETTEXTW writes.
  const RemoteMemory memory(statusBar, (length + 1u) * sizeof(wchar_t));
  SendMessageW(statusBar, SB_GETTEXTW, part, memory.Parameter());
  std::wstring text(length, L'\0');
  // Reads only `length` characters, leaving the terminator behind.
  memory.Read(text.data(), length * sizeof(wchar_t));
  return text;
}

LRESULT SendWithRectangle(HWND window, UINT message, WPARAM wParam, const RECT& rectangle) {
  const RemoteMemory memory(window, sizeof rectangle);
  // The rectangle must be in the target before the message arrives, since the target reads it
  // through lParam.
  memory.Write(&rectangle, sizeof rectangle);
  return SendMessageW(window, message, wParam, memory.Parameter());
}

void DropOnWindow(HWND window, const std::vector<std::wstring>& paths) {
  // A DROPFILES header, then the paths, each ending in a null, and one more null: the block that
  // Explorer hands over, here in memory of the program's own, which it reads through the handle
  // as a fixed block.
  std::wstring names;
  // For example, {L"C:\\a", L"C:\\b"} gives "C:\\a\0C:\\b\0\0".
  for (const std::wstring& path : paths) names += path + L'\0';
  names += L'\0';
  DROPFILES header{};
  // pFiles is the offset from the header's start to the first path, matching the write at `sizeof
  // header` below.
  header.pFiles = sizeof header;
  header.fWide = TRUE;
  const RemoteMemory memory(window, sizeof header + names.size() * sizeof(wchar_t));
  memory.Write(&header, sizeof header);
  memory.Write(names.data(), names.size() * sizeof(wchar_t), sizeof header);
  // Sent, not posted: the program is done with the block when this returns.
  SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory.At()), 0);
}
