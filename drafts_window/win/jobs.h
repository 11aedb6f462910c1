#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "drafts_window/core/project_finder.h"
#include "drafts_window/core/project_reading.h"
#include "drafts_window/win/mailbox.h"
#include "output/conversion_options.h"

// The work of the window's worker threads: everything that reads or writes files of unknown size.
// Each job sends its results to the window's mailbox; numbers tell the window which request a
// result answers, so that it drops the answers to requests it has since replaced.

struct ProjectsFound {
  unsigned scan;
  ProjectSearch search;
};
struct ProjectCounted {
  unsigned scan;
  std::size_t index;  // in the search's projects
  ProjectCount count;
};
struct ScanFinished {
  unsigned scan;
};
struct PreviewRead {
  unsigned preview;
  ProjectDraft draft;
};
struct ExportStep {
  std::size_t done;
  std::size_t total;
};
struct ExportFinished {
  std::size_t written = 0;
  std::size_t total = 0;
  bool cancelled = false;
  std::filesystem::path lastFile;     // the last file written
  std::vector<std::string> failures;  // "name: why", UTF-8
};
using WorkerResult = std::variant<ProjectsFound, ProjectCounted, ScanFinished, PreviewRead,
                                  ExportStep, ExportFinished>;
using WorkerMailbox = Mailbox<WorkerResult>;
using Cancelled = std::function<bool()>;

struct ScanRequest {
  unsigned scan = 0;
  ProjectPlaces places;
};
// Finds the projects, then reads each for its count.
void ScanProjects(ScanRequest request, WorkerMailbox& mailbox, const Cancelled& cancelled);

struct PreviewRequest {
  unsigned preview = 0;
  std::filesystem::path draftFile;
};
void ReadPreview(PreviewRequest request, WorkerMailbox& mailbox, const Cancelled& cancelled);

struct ExportItem {
  std::string name;  // for messages, UTF-8
  std::filesystem::path draftFile;
  std::filesystem::path output;
};
struct ExportRequest {
  std::vector<ExportItem> items;
  ConversionOptions options;
};
// Writes each project's file as the command line does, completely or not at all.
void ExportProjects(ExportRequest request, WorkerMailbox& mailbox, const Cancelled& cancelled);
