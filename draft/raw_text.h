#pragma once

#include <string>

#include "draft/draft.h"

// The first window's extraction rule, applied to a draft read by the JSON reader: what one click
// on the draft gives there, in UTF-8. The plain-text forms of every `content` in array order,
// joined by CRLF (no line before the first non-empty one); spaces and U+3000 trimmed at both ends
// of the whole; CRLF after it. The window trims in the system code page (app/core/blank_trim.h);
// this is the same trim on UTF-8.
std::string RawText(const Draft& draft);
