/*
 * Builds the cue text for a segment's material id on demand: a text entry's non-blank lines, or
 * the lines of a template's entries joined in resource order. The constructor indexes entries and
 * templates by id. TextOf looks an id up, and EntryText and TemplateText cache their results in
 * slots parallel to the draft's arrays, so each warning is added only when a text is first built.
 * The map keys view the draft's own id strings, so the draft must outlive this object.
 */
#include "draft/segment_texts.h"

#include <algorithm>
#include <utility>

// Splits at CR, LF or CRLF and keeps each line holding anything besides spaces and tabs, joined by
// LF; "a\r\n \r\nb" gives "a\nb".
std::string CueLines(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const auto lineEnd = std::ranges::find_if(text, [](char c) { return c == '\r' || c == '\n'; });
    const std::size_t end = lineEnd == text.end()
                                ? std::string_view::npos
                                : static_cast<std::size_t>(lineEnd - text.begin());
    const std::string_view line = text.substr(0, end);
    if (line.find_first_not_of(" \t") != std::string_view::npos) {
      if (!out.empty()) out += '\n';
      out += line;
    }
    if (end == std::string_view::npos) break;
    // A CRLF pair is skipped as one break, a lone CR or LF as one.
    text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
  }
  return out;
}

SegmentTexts::SegmentTexts(const Draft& draft, std::string where,
                           std::vector<std::string>& warnings)
    : draft_(draft),
      where_(std::move(where)),
      warnings_(warnings),
      entryTexts_(draft.texts.size()),
      templateTexts_(draft.templates.size()) {
  // emplace leaves an existing key alone, so a duplicate id keeps its first index.
  for (std::size_t i = 0; i < draft.texts.size(); ++i) entries_.emplace(draft.texts[i].id, i);
  for (std::size_t i = 0; i < draft.templates.size(); ++i)
    templates_.emplace(draft.templates[i].id, i);
}

const SegmentText* SegmentTexts::TextOf(std::string_view materialId) {
  if (materialId.empty()) return nullptr;
  if (const auto entry = entries_.find(materialId); entry != entries_.end())
    return &EntryText(entry->second);
  if (const auto found = templates_.find(materialId); found != templates_.end())
    return &TemplateText(found->second);
  return nullptr;
}

const SegmentText& SegmentTexts::EntryText(std::size_t entry) {
  std::optional<SegmentText>& text = entryTexts_[entry];
  if (!text) {
    const TextEntry& source = draft_.texts[entry];
    if (source.content.kind == ContentValue::Kind::kMissing)
      warnings_.push_back(where_ + "text entry " + std::to_string(entry + 1) + " has no content");
    // The lines come from the entry's `text`, whatever its content.
    text = SegmentText{CueLines(source.text), source.kind};
  }
  return *text;
}

const SegmentText& SegmentTexts::TemplateText(std::size_t entry) {
  std::optional<SegmentText>& text = templateTexts_[entry];
  if (text) return *text;
  text.emplace();
  bool first = true;
  const TextTemplate& source = draft_.templates[entry];
  for (std::size_t r = 0; r < source.textIds.size(); ++r) {
    const std::string& id = source.textIds[r];
    const auto found = id.empty() ? entries_.end() : entries_.find(id);
    if (found == entries_.end()) {
      warnings_.push_back(where_ + "resource " + std::to_string(r + 1) + " of text template \"" +
                          source.id + "\" names no text entry (text_material_id \"" + id +
                          "\"); left out");
      continue;
    }
    const SegmentText& entryText = EntryText(found->second);
    // The kind comes from the first resource that names an entry, even when that entry's lines are
    // empty.
    if (first) text->kind = entryText.kind;
    first = false;
    // An entry with no lines adds no separator, so it leaves no empty line in the joined text.
    if (entryText.lines.empty()) continue;
    if (!text->lines.empty()) text->lines += '\n';
    text->lines += entryText.lines;
  }
  return *text;
}
