#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "draft/draft.h"

// The text's lines joined by "\n", without the empty ones: an empty line would end a cue.
std::string CueLines(std::string_view text);

// A segment's text: its lines, and the kind of its entry (for a template, of its first entry).
struct SegmentText {
  std::string lines;
  TextKind kind = TextKind::kOther;
};

// The text that a segment's material_id names in one draft: a text entry's lines, or those of the
// entries that a text template's resources name, in order, as one text. Each text is made once;
// its warnings (an entry without content, a resource that names no entry) are given then, after
// `where`, which names the draft.
class SegmentTexts {
 public:
  SegmentTexts(const Draft& draft, std::string where, std::vector<std::string>& warnings);

  bool Names(std::string_view materialId) const {
    return !materialId.empty() &&
           (entries_.contains(materialId) || templates_.contains(materialId));
  }

  // Nothing when the id names neither an entry nor a template; where an id is given twice, the
  // first entry counts, and an entry before a template.
  const SegmentText* TextOf(std::string_view materialId);

 private:
  const SegmentText& EntryText(std::size_t entry);
  const SegmentText& TemplateText(std::size_t entry);

  const Draft& draft_;
  const std::string where_;
  std::vector<std::string>& warnings_;
  std::unordered_map<std::string_view, std::size_t> entries_, templates_;
  std::vector<std::optional<SegmentText>> entryTexts_, templateTexts_;
};
