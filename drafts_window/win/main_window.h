#pragma once

#include <windows.h>

#include "drafts_window/core/project_finder.h"

// Creates the drafts window at the size of its layout for its monitor's DPI, centred there, and
// shows it; null when it cannot be made. It looks for projects in the places given.
HWND CreateDraftsWindow(HINSTANCE instance, int showCommand, ProjectPlaces places);
