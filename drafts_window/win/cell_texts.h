#pragma once

#include <cstdint>
#include <string>

#include "drafts_window/core/preview.h"
#include "drafts_window/core/project_list.h"

// What each cell of the two lists shows, in the window's language.

// The project list's columns, in order.
std::wstring ProjectCellText(const ProjectRow& row, int column, std::int64_t utcOffsetSeconds);

// The preview's columns, in order: number, start, end, text, kind.
std::wstring PreviewCellText(const PreviewRow& row, int column);

// A state as the list names it.
std::wstring StateText(ProjectState state);
