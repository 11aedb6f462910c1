#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drafts_window/core/project.h"
#include "drafts_window/core/project_reading.h"

// The project list's model: its rows, the order they show in and the texts of their cells.

struct ProjectRow {
  Project project;
  ProjectCount count;  // kReading until the worker reports
};

enum class ProjectColumn { kName, kDuration, kModified, kSubtitles, kState };

// How the list shows its rows: sorted by one column either way, narrowed by a filter on names.
struct ListOrder {
  ProjectColumn column = ProjectColumn::kModified;
  bool ascending = false;  // newest first
  std::string filter;      // UTF-8; empty shows every row
};

// The indices of the rows shown, in the order shown. Rows with no value in the sorted column
// (a duration or count not known) come last either way; ties keep name order, then row order.
std::vector<std::size_t> VisibleRows(const std::vector<ProjectRow>& rows, const ListOrder& order);

// Whether a name holds the filter, ignoring case (ASCII, Latin, Greek, Cyrillic, full-width
// forms); other characters, Chinese among them, match as they are.
bool NameMatches(std::string_view name, std::string_view filter);

// "m:ss" below an hour, else "h:mm:ss"; empty when unknown.
std::string DurationText(std::optional<std::int64_t> microseconds);

// "YYYY-MM-DD hh:mm" in the time zone `utcOffsetSeconds` east of UTC; empty when unknown.
std::string ModifiedText(std::optional<std::int64_t> seconds, std::int64_t utcOffsetSeconds);

// The count as digits; empty while unknown.
std::string SubtitlesText(const ProjectCount& count);
