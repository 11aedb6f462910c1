#pragma once

#include <string>
#include <vector>

#include "draft/draft.h"

// A warning for each id that more than one text entry has: segments get the first of them.
// Entries without an id are named by no segment and give none.
std::vector<std::string> DuplicateIdWarnings(const Draft& draft);
