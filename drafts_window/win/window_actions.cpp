/*
 * Carries out the drafts window's actions on its WindowState: it sets up the controls, starts
 * scans, previews and exports on the workers, and takes their results back on the window's thread.
 * The project list shows state.visible, indices into state.rows picked and ordered by state.order,
 * and each selection is read back through those indices; the preview list shows state.previewRows
 * of the draft in state.draft. Each scan and preview request carries a number raised with the
 * request, and results with an older number are dropped, so only the latest request shows. One
 * export runs at a time, while state.exporting is set.
 */
#include "drafts_window/win/window_actions.h"

#include <shellapi.h>
#include <uxtheme.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "drafts_window/core/added_folders.h"
#include "drafts_window/core/export_names.h"
#include "drafts_window/win/cell_texts.h"
#include "drafts_window/win/controls.h"
#include "drafts_window/win/file_dialogs.h"
#include "drafts_window/win/layout.h"
#include "drafts_window/win/texts.h"
#include "drafts_window/win/wide_text.h"
#include "platform/utf8_path.h"

namespace {

// A header click's column index is cast to ProjectColumn, so the order here must follow that type.
constexpr ColumnLayout kProjectColumns[] = {
    {IDS_COLUMN_NAME, 260, LVCFMT_LEFT},     {IDS_COLUMN_DURATION, 72, LVCFMT_RIGHT},
    {IDS_COLUMN_MODIFIED, 128, LVCFMT_LEFT}, {IDS_COLUMN_SUBTITLES, 72, LVCFMT_RIGHT},
    {IDS_COLUMN_STATE, 100, LVCFMT_LEFT},
};
constexpr ColumnLayout kPreviewColumns[] = {
    {IDS_COLUMN_NUMBER, 52, LVCFMT_LEFT}, {IDS_COLUMN_START, 96, LVCFMT_LEFT},
    {IDS_COLUMN_END, 96, LVCFMT_LEFT},    {IDS_COLUMN_TEXT, 520, LVCFMT_LEFT},
    {IDS_COLUMN_KIND, 72, LVCFMT_LEFT},
};

struct FormatChoice {
  OutputFormat format;
  const wchar_t* name;
};
// Indexed by the format box's choice, which SetUpWindow fills from these names in this order, so
// choice n is entry n; the same holds for kEncodings.
constexpr FormatChoice kFormats[] = {
    {OutputFormat::kTxt, L"TXT"},
    {OutputFormat::kSrt, L"SRT"},
    {OutputFormat::kVtt, L"VTT"},
    {OutputFormat::kCsv, L"CSV"},
};

struct EncodingChoice {
  OutputEncoding encoding;
  const wchar_t* name;
};
constexpr EncodingChoice kEncodings[] = {
    {OutputEncoding::kUtf8, L"UTF-8"},
    {OutputEncoding::kGbk, L"GBK"},
};

// In the order of the kind texts SetUpWindow adds: all, subtitles, texts, lyrics.
constexpr KindChoice kKinds[] = {KindChoice::kAll, KindChoice::kSubtitles, KindChoice::kTexts,
                                 KindChoice::kLyrics};

HWND Control(const WindowState& state, int id) { return GetDlgItem(state.window, id); }

void SetStatus(const WindowState& state, const std::wstring& text) {
  SendMessageW(Control(state, IDC_STATUS), SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The rows selected in the project list, as indices into `rows`, in the order shown.
std::vector<std::size_t> SelectedRows(const WindowState& state) {
  std::vector<std::size_t> selected;
  const HWND list = Control(state, IDC_PROJECTS);
  // From -1, LVM_GETNEXTITEM finds the first selected item, then each next one after the last,
  // until it returns -1; items past state.visible are skipped.
  for (int item = -1;
       (item = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, item, LVNI_SELECTED))) >= 0;) {
    if (static_cast<std::size_t>(item) < state.visible.size()) {
      selected.push_back(state.visible[static_cast<std::size_t>(item)]);
    }
  }
  return selected;
}

// An item of -1 applies the change to every item.
void SetItemState(HWND list, int item, UINT value, UINT mask) {
  LVITEMW change{};
  change.stateMask = mask;
  change.state = value;
  SendMessageW(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&change));
}

// The folders of the projects selected, which stay selected when the rows change.
std::set<std::filesystem::path> SelectedFolders(const WindowState& state) {
  std::set<std::filesystem::path> selected;
  // Folders are kept rather than row indices, because a rescan or a new filter renumbers the rows.
  for (std::size_t row : SelectedRows(state)) selected.insert(state.rows[row].project.folder);
  return selected;
}

// Shows the rows in the list's order, the projects of the folders selected.
void ShowRows(WindowState& state, const std::set<std::filesystem::path>& selected) {
  // Recomputed from all rows with the filter, column and direction in state.order.
  state.visible = VisibleRows(state.rows, state.order);
  const HWND list = Control(state, IDC_PROJECTS);
  // LVSICF_NOSCROLL keeps the list where it was scrolled when the count changes.
  SendMessageW(list, LVM_SETITEMCOUNT, state.visible.size(), LVSICF_NOSCROLL);
  // Every selection is cleared first, since the same item numbers now stand for other projects.
  SetItemState(list, -1, 0, LVIS_SELECTED);
  bool focused = false;
  for (std::size_t item = 0; item < state.visible.size(); ++item) {
    if (!selected.contains(state.rows[state.visible[item]].project.folder)) continue;
    // Only the first match also takes the focus, so it lands on the first selected row in display
    // order.
    const UINT value = focused ? LVIS_SELECTED : LVIS_SELECTED | LVIS_FOCUSED;
    SetItemState(list, static_cast<int>(item), value, value);
    focused = true;
  }
  InvalidateRect(list, nullptr, FALSE);
}

void ShowPreviewMessage(const WindowState& state, const std::wstring& message) {
  SetWindowTextW(Control(state, IDC_PREVIEW_MESSAGE), message.c_str());
  // The preview list and its message share one place; only one of them is shown.
  ShowWindow(Control(state, IDC_PREVIEW), SW_HIDE);
  ShowWindow(Control(state, IDC_PREVIEW_MESSAGE), SW_SHOW);
}

void ShowPreviewRows(WindowState& state) {
  // The track choice goes in as its index, 0 being all tracks; the kind choice picks from kKinds.
  state.previewRows = PreviewRows(*state.draft, ChoiceOf(Control(state, IDC_TRACK)),
                                  kKinds[ChoiceOf(Control(state, IDC_KIND))]);
  const HWND list = Control(state, IDC_PREVIEW);
  SendMessageW(list, LVM_SETITEMCOUNT, state.previewRows.size(), 0);
  // Redrawn even when the count stayed the same, since the rows under it changed.
  InvalidateRect(list, nullptr, FALSE);
  if (state.previewRows.empty()) {
    ShowPreviewMessage(state, LoadText(IDS_NO_SUBTITLES));
    return;
  }
  ShowWindow(Control(state, IDC_PREVIEW_MESSAGE), SW_HIDE);
  ShowWindow(list, SW_SHOW);
}

// The reader's sentence for a project that cannot be previewed, in plain words.
std::wstring ProblemText(const ProjectDraft& draft) {
  // Encrypted and half-saved projects get fixed sentences; any other state puts the core's problem
  // text into a pattern.
  switch (draft.state) {
    case ProjectState::kEncrypted:
      return LoadText(IDS_READ_ENCRYPTED);
    case ProjectState::kBeingSaved:
      return LoadText(IDS_READ_BEING_SAVED);
    default:
      return FormatText(IDS_READ_PROBLEM, {Wide(draft.problem)});
  }
}

void ShowPreview(WindowState& state, ProjectDraft read) {
  // No draft means it could not be read; the old one is dropped too, so PreviewChoiceChanged then
  // does nothing.
  if (!read.draft) {
    state.draft.reset();
    ShowPreviewMessage(state, ProblemText(read));
    return;
  }
  state.draft = std::move(read.draft);
  const HWND track = Control(state, IDC_TRACK);
  const int chosen = ChoiceOf(track);
  std::vector<std::wstring> tracks{LoadText(IDS_ALL_TRACKS)};
  const std::size_t count = TrackCount(*state.draft);
  for (std::size_t n = 1; n <= count; ++n) {
    tracks.push_back(FormatText(IDS_TRACK_N, {std::to_wstring(n)}));
  }
  // The track chosen before is kept when the new draft has it, otherwise all tracks. Example:
  // track 3 chosen and a draft of 2 tracks give 3 entries; 3 is not below 3, so the choice is 0.
  SetChoices(track, tracks, static_cast<std::size_t>(chosen) < tracks.size() ? chosen : 0);
  ShowPreviewRows(state);
}

void ShowScanStatus(const WindowState& state) {
  const std::wstring count = std::to_wstring(state.rows.size());
  SetStatus(state, FormatText(state.scanning ? IDS_SCANNING : IDS_PROJECTS_FOUND, {count}));
}

// Whether the project is one given on the command line (perhaps found in a drafts folder too).
bool IsGiven(const WindowState& state, const Project& project) {
  if (project.origin == ProjectOrigin::kGiven) return true;
  return std::any_of(state.places.given.begin(), state.places.given.end(), [&](auto& given) {
    // Compared in lexically normal form, so a path with "." parts matches its plain form, but
    // there is no case folding and no link resolving.
    const std::filesystem::path path = given.lexically_normal();
    return path == project.folder.lexically_normal() ||
           path == project.draftFile.lexically_normal();
  });
}

void TakeResult(WindowState& state, ProjectsFound found) {
  // A result of an older scan is dropped.
  if (found.scan != state.scan) return;
  // Read before the rows are replaced, while the row indices still match the list.
  std::set<std::filesystem::path> selected = SelectedFolders(state);
  // At start the project given on the command line is selected, so that its preview shows.
  if (std::exchange(state.firstScan, false)) {
    for (const Project& project : found.search.projects) {
      if (IsGiven(state, project)) selected.insert(project.folder);
    }
  }
  state.rows.clear();
  // Counts start empty; ProjectCounted results fill them in later by row index.
  for (Project& project : found.search.projects) state.rows.push_back({std::move(project), {}});
  // Reset so SelectionChanged starts a preview even when the first selected row keeps its index,
  // as it may now be another project.
  state.previewed.reset();
  ShowRows(state, selected);
  ShowScanStatus(state);
  SelectionChanged(state);
}

void TakeResult(WindowState& state, ProjectCounted counted) {
  // Stale counts and indices past the rows are dropped.
  if (counted.scan != state.scan || counted.index >= state.rows.size()) return;
  state.rows[counted.index].count = std::move(counted.count);
  // Only the row of that project is drawn again, and only when it shows: a list repainted whole
  // for each count took the worker's processor time on a small machine.
  const auto item = std::find(state.visible.begin(), state.visible.end(), counted.index);
  if (item == state.visible.end()) return;
  // The row's place in the list, not its index in rows.
  const auto position = static_cast<WPARAM>(item - state.visible.begin());
  SendMessageW(Control(state, IDC_PROJECTS), LVM_REDRAWITEMS, position, position);
}

void TakeResult(WindowState& state, ScanFinished finished) {
  if (finished.scan != state.scan) return;
  state.scanning = false;
  ShowScanStatus(state);
}

void TakeResult(WindowState& state, PreviewRead read) {
  // A draft read for an earlier selection is discarded.
  if (read.preview == state.preview) ShowPreview(state, std::move(read.draft));
}

void TakeResult(WindowState& state, ExportStep step) {
  const HWND progress = Control(state, IDC_PROGRESS);
  // The range is 0 to total and the position counts the items done.
  SendMessageW(progress, PBM_SETRANGE32, 0, static_cast<LPARAM>(step.total));
  SendMessageW(progress, PBM_SETPOS, step.done, 0);
  // The status names the item being worked on, capped at the total. Example: total 3 and done 3
  // show 3, not 4.
  SetStatus(state, FormatText(IDS_EXPORTING, {std::to_wstring(std::min(step.done + 1, step.total)),
                                              std::to_wstring(step.total)}));
}

void ShowExporting(WindowState& state, bool exporting) {
  state.exporting = exporting;
  const HWND progress = Control(state, IDC_PROGRESS);
  // Reset both when an export starts and when it ends.
  SendMessageW(progress, PBM_SETPOS, 0, 0);
  ShowWindow(progress, exporting ? SW_SHOW : SW_HIDE);
  const HWND cancel = Control(state, IDC_CANCEL);
  const HWND exportButton = Control(state, IDC_EXPORT);
  ShowWindow(cancel, exporting ? SW_SHOW : SW_HIDE);
  // The focus goes along, so that it never rests on a control that cannot take it.
  const bool hadFocus = GetFocus() == (exporting ? exportButton : cancel);
  EnableWindow(cancel, exporting);
  EnableWindow(exportButton, !exporting);
  if (hadFocus) SetFocus(exporting ? cancel : exportButton);
}

void TakeResult(WindowState& state, ExportFinished finished) {
  // Every finish, cancelled or not, gives the Export button back.
  ShowExporting(state, false);
  const std::wstring written = std::to_wstring(finished.written);
  const std::wstring folder = state.outputFolder.wstring();
  std::wstring status;
  if (finished.cancelled) {
    status = FormatText(IDS_EXPORT_CANCELLED, {written, folder});
  } else if (finished.total == 1 && finished.written == 1) {
    status = FormatText(IDS_WROTE_ONE, {finished.lastFile.wstring()});
  } else if (finished.total > 1) {
    status = FormatText(IDS_WROTE_MANY, {written, std::to_wstring(finished.total), folder});
  }
  if (!finished.failures.empty()) {
    // Only the first failure is named.
    const std::wstring failure = FormatText(IDS_WRITE_FAILED, {Wide(finished.failures.front())});
    status = status.empty() ? failure : status + L"  " + failure;
  }
  SetStatus(state, status);
  // The link to the folder shows only when at least one file was written.
  ShowWindow(Control(state, IDC_OPEN_FOLDER), finished.written > 0 ? SW_SHOW : SW_HIDE);
}

void SetUpList(HWND list, std::span<const ColumnLayout> columns, UINT dpi) {
  SetWindowTheme(list, L"Explorer", nullptr);
  // Double buffering keeps redraws from flickering; label tips show the whole text of a cut-off
  // cell.
  const DWORD styles = LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP;
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, styles, styles);
  AddColumns(list, columns, dpi);
}

std::vector<std::wstring> Names(auto& choices) {
  std::vector<std::wstring> names;
  for (const auto& choice : choices) names.emplace_back(choice.name);
  return names;
}

// A folder or draft file that the user chose or dropped: a drafts folder is remembered, a project
// shown on its own. False when it is neither.
bool TakePath(WindowState& state, const std::filesystem::path& path) {
  // The kind is judged by looking at the path on disk.
  switch (KindOfDropped(LocalFileSystem(), path)) {
    case DroppedKind::kDraftsFolder:
      if (const std::string error = AddFolder(LocalFileSystem(), state.places.appData, path);
          !error.empty()) {
        SetStatus(state, Wide(error));
      }
      return true;
    case DroppedKind::kProject:
      // Exact path equality keeps a second drop of the same path from adding it twice.
      if (std::find(state.places.given.begin(), state.places.given.end(), path) ==
          state.places.given.end()) {
        state.places.given.push_back(path);
      }
      return true;
    case DroppedKind::kNothing:
      break;
  }
  return false;
}

}  // namespace

// Always true, so WM_CREATE fails only when CreateControls does; the Rescan at the end starts the
// first scan, whose result selects the given projects.
bool SetUpWindow(WindowState& state) {
  state.font.reset(CreateMessageFont(state.dpi));
  SetControlsFont(state.window, state.font.get());
  SetUpList(Control(state, IDC_PROJECTS), kProjectColumns, state.dpi);
  SetUpList(Control(state, IDC_PREVIEW), kPreviewColumns, state.dpi);
  ShowSortArrow(Control(state, IDC_PROJECTS), static_cast<int>(state.order.column),
                state.order.ascending);
  // Only all tracks until a draft is read and ShowPreview adds one entry per track.
  SetChoices(Control(state, IDC_TRACK), {LoadText(IDS_ALL_TRACKS)}, 0);
  SetChoices(Control(state, IDC_KIND),
             {LoadText(IDS_ALL_KINDS), LoadText(IDS_KIND_SUBTITLES), LoadText(IDS_KIND_TEXTS),
              LoadText(IDS_KIND_LYRICS)},
             0);
  SetChoices(Control(state, IDC_FORMAT), Names(kFormats), 0);
  SetChoices(Control(state, IDC_ENCODING), Names(kEncodings), 0);
  ShowPreviewMessage(state, LoadText(IDS_SELECT_ONE));
  Rescan(state);
  return true;
}

void ChangeDpi(WindowState& state, UINT dpi, const RECT& suggested) {
  // The old DPI is kept so the column widths can be scaled from it.
  const UINT old = state.dpi;
  state.dpi = dpi;
  state.font.reset(CreateMessageFont(dpi));
  SetControlsFont(state.window, state.font.get());
  RescaleColumns(Control(state, IDC_PROJECTS), old, dpi);
  RescaleColumns(Control(state, IDC_PREVIEW), old, dpi);
  // Windows' suggested rectangle for the new monitor is used as given.
  SetWindowPos(state.window, nullptr, suggested.left, suggested.top,
               suggested.right - suggested.left, suggested.bottom - suggested.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  LayOutControls(state.window, dpi);
}

void Rescan(WindowState& state) {
  state.scanning = true;
  // Raising the scan number makes the results of any earlier scan stale.
  state.scanner.Post({++state.scan, state.places});
  ShowScanStatus(state);
}

void FilterChanged(WindowState& state) {
  // The filter is kept in UTF-8, as the core's texts are.
  state.order.filter = Utf8(TextOf(Control(state, IDC_FILTER)));
  ShowRows(state, SelectedFolders(state));
}

void SortByColumn(WindowState& state, int column) {
  const auto clicked = static_cast<ProjectColumn>(column);
  // A new column starts with names from A, and with the newest, longest and most first.
  state.order.ascending =
      clicked == state.order.column ? !state.order.ascending : clicked == ProjectColumn::kName;
  state.order.column = clicked;
  ShowSortArrow(Control(state, IDC_PROJECTS), column, state.order.ascending);
  ShowRows(state, SelectedFolders(state));
}

void SelectionChanged(WindowState& state) {
  // Cleared first, so the next burst of changes posts again.
  state.selectionChangePosted = false;
  const std::vector<std::size_t> selected = SelectedRows(state);
  // Only a single selected project that was added or given can be forgotten.
  const bool forgettable =
      selected.size() == 1 && (state.rows[selected[0]].project.origin == ProjectOrigin::kAdded ||
                               state.rows[selected[0]].project.origin == ProjectOrigin::kGiven);
  EnableWindow(Control(state, IDC_FORGET_FOLDER), forgettable);
  const std::optional<std::size_t> first =
      selected.empty() ? std::nullopt : std::optional(selected.front());
  // previewed is the row index shown; nothing is read again when the first selected row stays, as
  // when rows are added to the selection below it.
  if (first == state.previewed) return;
  state.previewed = first;
  state.draft.reset();
  state.previewRows.clear();
  SendMessageW(Control(state, IDC_PREVIEW), LVM_SETITEMCOUNT, 0, 0);
  if (!first) {
    // Raising the number makes any read still on its way stale, and the previewer's running work
    // is cancelled.
    ++state.preview;
    state.previewer.Cancel();
    ShowPreviewMessage(state, LoadText(IDS_SELECT_ONE));
    return;
  }
  ShowPreviewMessage(state, LoadText(IDS_STATE_READING));
  // Only the first selected row is previewed.
  state.previewer.Post({++state.preview, state.rows[*first].project.draftFile});
}

void SelectAllProjects(const WindowState& state) {
  SetItemState(Control(state, IDC_PROJECTS), -1, LVIS_SELECTED, LVIS_SELECTED);
}

void PreviewChoiceChanged(WindowState& state) {
  // Without a draft the choices change nothing until one is read.
  if (state.draft) ShowPreviewRows(state);
}

void AddFolder(WindowState& state) {
  const std::filesystem::path folder = ChooseFolder(state.window, {});
  // The path is empty when the dialog is cancelled.
  if (folder.empty()) return;
  if (TakePath(state, folder)) Rescan(state);
}

void ForgetFolder(WindowState& state) {
  const std::vector<std::size_t> selected = SelectedRows(state);
  if (selected.size() != 1) return;
  const Project& project = state.rows[selected[0]].project;
  if (project.origin == ProjectOrigin::kGiven) {
    // Removed by folder or by draft file, as either may have been given.
    std::erase_if(state.places.given, [&](const std::filesystem::path& given) {
      return given == project.folder || given == project.draftFile;
    });
  } else if (project.origin == ProjectOrigin::kAdded) {
    if (const std::string error =
            ::ForgetFolder(LocalFileSystem(), state.places.appData, project.folder.parent_path());
        !error.empty()) {
      SetStatus(state, Wide(error));
      return;
    }
  }
  Rescan(state);
}

void AddDropped(WindowState& state, HDROP drop) {
  bool taken = false;
  // 0xFFFFFFFF asks for the number of files dropped.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT index = 0; index < count; ++index) {
    // The first call gives the length without the null, so one more is allocated; the second gives
    // the characters copied, and the resize drops the null.
    std::wstring path(DragQueryFileW(drop, index, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, index, path.data(), static_cast<UINT>(path.size())));
    // TakePath comes first, so each path is taken even after an earlier one was.
    taken = TakePath(state, path) || taken;
  }
  // Frees the drop handle, so it comes after the last query.
  DragFinish(drop);
  if (taken) Rescan(state);
}

void StartExport(WindowState& state) {
  if (state.exporting) return;
  const std::vector<std::size_t> selected = SelectedRows(state);
  if (selected.empty()) {
    SetStatus(state, LoadText(IDS_NOTHING_SELECTED));
    return;
  }
  const FormatChoice& format = kFormats[ChoiceOf(Control(state, IDC_FORMAT))];
  ExportRequest request;
  request.options.format = format.format;
  request.options.encoding = kEncodings[ChoiceOf(Control(state, IDC_ENCODING))].encoding;
  request.options.track = ChoiceOf(Control(state, IDC_TRACK));
  request.options.kinds = KindsOf(kKinds[ChoiceOf(Control(state, IDC_KIND))]);
  // The extension starts with its dot: the filter puts "*" before it, and the default extension
  // drops its first character.
  const std::string extension = FormatExtension(format.format);
  if (selected.size() == 1) {
    const Project& project = state.rows[selected[0]].project;
    const std::filesystem::path file =
        ChooseFileToSave(state.window, Wide(ProposedFileName(project.name, format.format)),
                         std::wstring(format.name) + L" (*" + Wide(extension) + L")",
                         Wide(extension.substr(1)), state.outputFolder);
    if (file.empty()) return;
    request.items.push_back({project.name, project.draftFile, file});
    // Remembered as the start folder of the next dialog and as the folder the link opens.
    state.outputFolder = file.parent_path();
  } else {
    const std::filesystem::path folder = ChooseFolder(state.window, state.outputFolder);
    if (folder.empty()) return;
    std::vector<std::string> names;
    for (std::size_t row : selected) names.push_back(state.rows[row].project.name);
    // The file names are made for all selected projects at once and come back in the same order as
    // the names.
    const std::vector<std::string> files = FolderFileNames(names, format.format);
    for (std::size_t i = 0; i < selected.size(); ++i) {
      const Project& project = state.rows[selected[i]].project;
      request.items.push_back({project.name, project.draftFile, folder / PathFromUtf8(files[i])});
    }
    state.outputFolder = folder;
  }
  ShowWindow(Control(state, IDC_OPEN_FOLDER), SW_HIDE);
  ShowExporting(state, true);
  // Shows zero of the total before the worker reports its first step.
  TakeResult(state, ExportStep{0, request.items.size()});
  state.exporter.Post(std::move(request));
}

void CancelExport(WindowState& state) {
  // Esc also lands here, and does nothing when no export runs.
  if (state.exporting) state.exporter.Cancel();
}

void OpenOutputFolder(const WindowState& state) {
  if (state.outputFolder.empty()) return;
  ShellExecuteW(state.window, L"open", state.outputFolder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CopyPreviewText(const WindowState& state) {
  // In the filter box the keys copy its own selection, as everywhere.
  const HWND focus = GetFocus();
  if (focus == Control(state, IDC_FILTER)) {
    SendMessageW(focus, WM_COPY, 0, 0);
    return;
  }
  // The selected rows of the preview, or all of them when none is selected.
  std::vector<PreviewRow> rows;
  const HWND list = Control(state, IDC_PREVIEW);
  for (int item = -1;
       (item = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, item, LVNI_SELECTED))) >= 0;) {
    if (static_cast<std::size_t>(item) < state.previewRows.size()) {
      rows.push_back(state.previewRows[static_cast<std::size_t>(item)]);
    }
  }
  // With no preview row selected, all rows are copied.
  if (rows.empty()) rows = state.previewRows;
  if (rows.empty()) return;
  const std::wstring text = Wide(PreviewText(rows));
  if (!OpenClipboard(state.window)) return;
  EmptyClipboard();
  // The byte count includes the terminating null, which CF_UNICODETEXT text must end with.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    // The clipboard owns the memory once it took it.
    if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
  }
  // Reached on every path after the clipboard was opened.
  CloseClipboard();
}

void FocusFilter(const WindowState& state) {
  const HWND filter = Control(state, IDC_FILTER);
  SetFocus(filter);
  // Selects the whole filter, so typing replaces it.
  SendMessageW(filter, EM_SETSEL, 0, -1);
}

void TakeWorkerResults(WindowState& state) {
  // Take empties the box in one locked swap, so a result sent during this loop finds the box empty
  // and posts a new message.
  for (WorkerResult& result : state.mailbox.Take()) {
    // std::visit picks the TakeResult overload by the result's type.
    std::visit([&](auto& taken) { TakeResult(state, std::move(taken)); }, result);
  }
}

void FillCell(const WindowState& state, NMLVDISPINFOW& request) {
  LVITEMW& item = request.item;
  // Only requests for text, with room for it, for a real item are answered.
  if (!(item.mask & LVIF_TEXT) || item.cchTextMax <= 0 || item.iItem < 0) return;
  const auto index = static_cast<std::size_t>(item.iItem);
  std::wstring text;
  if (request.hdr.idFrom == IDC_PROJECTS && index < state.visible.size()) {
    text = ProjectCellText(state.rows[state.visible[index]], item.iSubItem, state.utcOffsetSeconds);
  } else if (request.hdr.idFrom == IDC_PREVIEW && index < state.previewRows.size()) {
    text = PreviewCellText(state.previewRows[index], item.iSubItem);
  }
  // lstrcpynW copies at most cchTextMax characters counting the null, cutting longer texts.
  lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
}

int FindRow(const WindowState& state, const NMLVFINDITEMW& request) {
  // Only string searches, as typed in the project list, are answered; anything else returns -1.
  if (request.hdr.idFrom != IDC_PROJECTS || !(request.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) ||
      !request.lvfi.psz) {
    return -1;
  }
  const std::wstring typed = request.lvfi.psz;
  const std::size_t count = state.visible.size();
  for (std::size_t step = 0; step < count; ++step) {
    // The search starts at iStart and wraps. Example: 5 rows and iStart 3 try 3, 4, 0, 1, 2; with
    // no rows the loop does not run.
    const std::size_t item = (static_cast<std::size_t>(std::max(request.iStart, 0)) + step) % count;
    const std::wstring name = Wide(state.rows[state.visible[item]].project.name);
    // A prefix match: only the typed length of the name is compared, ignoring case.
    if (name.size() >= typed.size() &&
        CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name.c_str(),
                       static_cast<int>(typed.size()), typed.c_str(),
                       static_cast<int>(typed.size())) == CSTR_EQUAL) {
      return static_cast<int>(item);
    }
  }
  return -1;
}
