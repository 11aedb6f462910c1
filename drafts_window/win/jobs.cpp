/*
 * Holds the jobs the worker threads run: scanning places and counting each project's cues, reading
 * one draft for the preview, and exporting several drafts. Each job reports only through the
 * mailbox and checks the cancelled callback before each file. Running out of memory is turned into
 * a failure for that one item instead of ending the job.
 */
#include "drafts_window/win/jobs.h"

#include <algorithm>
#include <new>
#include <numeric>

#include "drafts_window/win/test_hooks.h"
#include "output/atomic_file.h"
#include "output/conversion.h"

void ScanProjects(ScanRequest request, WorkerMailbox& mailbox, const Cancelled& cancelled) {
  ProjectSearch search = FindProjects(LocalFileSystem(), request.places);
  // The draft paths are copied out because the search is moved into the ProjectsFound message
  // before counting starts.
  std::vector<std::filesystem::path> draftFiles;
  for (const Project& project : search.projects) draftFiles.push_back(project.draftFile);
  // Newest first, as the list starts: the rows at its top get their counts first.
  std::vector<std::size_t> order(draftFiles.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // stable_sort keeps the finder's order among projects with equal times.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return search.projects[a].modifiedSeconds > search.projects[b].modifiedSeconds;
  });
  // The list goes out before any count, so each ProjectCounted index refers to projects the window
  // already holds.
  mailbox.Send(ProjectsFound{request.scan, std::move(search)});
  for (const std::size_t index : order) {
    HookSlowsReading(cancelled);
    // A cancelled scan returns without sending ScanFinished.
    if (cancelled()) return;
    ProjectCount count;
    try {
      count = CountProject(draftFiles[index]);
    } catch (const std::bad_alloc&) {
      count = {ProjectState::kUnreadable, std::nullopt, "is too large for the memory left"};
    }
    mailbox.Send(ProjectCounted{request.scan, index, std::move(count)});
  }
  mailbox.Send(ScanFinished{request.scan});
}

void ReadPreview(PreviewRequest request, WorkerMailbox& mailbox, const Cancelled& cancelled) {
  HookSlowsReading(cancelled);
  if (cancelled()) return;
  ProjectDraft draft;
  try {
    draft = ReadProjectDraft(request.draftFile);
  } catch (const std::bad_alloc&) {
    draft = {ProjectState::kUnreadable, std::nullopt, "is too large for the memory left"};
  }
  // A draft finished after cancellation is dropped instead of sent.
  if (!cancelled()) mailbox.Send(PreviewRead{request.preview, std::move(draft)});
}

void ExportProjects(ExportRequest request, WorkerMailbox& mailbox, const Cancelled& cancelled) {
  ExportFinished finished;
  finished.total = request.items.size();
  for (const ExportItem& item : request.items) {
    // Cancellation is checked only between items, so an item already converting is completed and
    // counted.
    if (cancelled()) {
      finished.cancelled = true;
      break;
    }
    HookSlowsReading(cancelled);
    std::string failure;
    try {
      Conversion conversion = ConvertDraftFile(item.draftFile, request.options);
      if (!conversion.text) {
        failure = conversion.error;
      } else {
        // The text is moved out of the optional into the bytes to be written; an empty string back
        // means the file was written.
        failure = WriteFileAtomically(
            item.output, OutputFileBytes(*std::move(conversion.text), request.options));
      }
    } catch (const std::bad_alloc&) {
      failure = "is too large for the memory left";
    }
    if (failure.empty()) {
      ++finished.written;
      finished.lastFile = item.output;
    } else {
      finished.failures.push_back(item.name + ": " + failure);
    }
    // Written and failed items both count as done, so progress advances past failures. For
    // example, 2 written and 1 failed out of 5 reports 3 of 5.
    mailbox.Send(ExportStep{finished.written + finished.failures.size(), finished.total});
  }
  // The summary is sent after a cancel too, carrying the counts reached so far.
  mailbox.Send(std::move(finished));
}
