#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "drafts_window/core/preview.h"
#include "drafts_window/core/project_list.h"
#include "drafts_window/win/jobs.h"
#include "drafts_window/win/worker.h"
#include "platform/win/win_owners.h"

// The window thread's message that results of the workers wait in the mailbox.
inline constexpr UINT kWorkerResultsMessage = WM_APP + 1;
// Posted when the project list's selection changed, once for a burst of changes.
inline constexpr UINT kSelectionChangedMessage = WM_APP + 2;

// Everything the drafts window knows, from its creation to its end. Only the window thread touches
// it; the workers get copies of what they need and answer through the mailbox.
struct WindowState {
  WindowState(HWND window, ProjectPlaces places);

  HWND window;
  UINT dpi;
  UniqueFont font;
  ProjectPlaces places;
  std::int64_t utcOffsetSeconds;

  // The project list: every project found, and the rows shown, in order.
  unsigned scan = 0;
  bool scanning = false;
  bool firstScan = true;
  bool selectionChangePosted = false;
  std::vector<ProjectRow> rows;
  ListOrder order;
  std::vector<std::size_t> visible;

  // The preview: the project shown, its draft and the rows of the track and kind chosen.
  unsigned preview = 0;
  std::optional<std::size_t> previewed;
  std::optional<Draft> draft;
  std::vector<PreviewRow> previewRows;

  // Exporting, and the folder the last export went to.
  bool exporting = false;
  std::filesystem::path outputFolder;

  // Last, so that the workers end before what they send to goes.
  WorkerMailbox mailbox;
  Worker<ScanRequest> scanner;
  Worker<PreviewRequest> previewer;
  Worker<ExportRequest> exporter;
};
