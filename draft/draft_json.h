#pragma once

#include <rapidjson/error/error.h>

#include <cstddef>

#include "draft/draft.h"
#include "draft/json_stream.h"

// The reader and the writing of a content go one call deeper for each level of nesting: deeper
// documents are refused rather than risking the stack. Drafts nest about ten levels, and each
// compound clip about five more.
inline constexpr std::size_t kMaxJsonDepth = 500;

// What one pass over a draft's JSON kept.
struct KeptDraft {
  Draft draft;
  bool hasTexts = false;  // the main draft has an array materials.texts
  bool tooDeep = false;   // nested deeper than kMaxJsonDepth: the reading stopped there
};

// Follows the JSON text from the stream's place to its end, keeping the text entries, the text
// templates, the compound clips (to kMaxClipDepth), the segments of the text tracks and those that
// place a compound clip; every other value is skipped. Where a member appears twice the last one
// counts, as when the document is evaluated as script.
rapidjson::ParseResult ReadDraftJson(JsonStream& stream, ContentKept kept, KeptDraft& out);
