#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "draft/draft.h"

// Reads a draft in one pass with a streaming JSON reader, keeping only what its subtitles need
// (see draft.h). A byte-order mark is skipped; invalid UTF-8 in what is kept becomes
// U+FFFD. Where a member appears twice the last one counts, as when the document is evaluated as
// script.
DraftReading ReadDraft(std::FILE* file, ContentKept kept);
DraftReading ReadDraftText(std::string_view text, ContentKept kept = ContentKept::kValueToo);

// Opens and reads a draft file. A file that ends early is read once more after a short wait,
// since the editor may be writing it.
DraftReading ReadDraftFile(const std::filesystem::path& path, ContentKept kept);
