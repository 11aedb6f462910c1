/*
 * Scans text entries in order and remembers the first index of each non-empty id; every later
 * entry with a seen id adds a warning naming both 1-based positions. Three entries sharing one id
 * give two warnings.
 */
#include "draft/text_ids.h"

#include <string_view>
#include <unordered_map>

std::vector<std::string> DuplicateIdWarnings(const Draft& draft) {
  std::vector<std::string> warnings;
  std::unordered_map<std::string_view, std::size_t> first;  // id to its first entry
  for (std::size_t i = 0; i < draft.texts.size(); ++i) {
    const std::string& id = draft.texts[i].id;
    if (id.empty()) continue;
    const auto [place, isNew] = first.emplace(id, i);
    if (!isNew)
      warnings.push_back("text entries " + std::to_string(place->second + 1) + " and " +
                         std::to_string(i + 1) + " have the same id \"" + id +
                         "\"; the first is used");
  }
  return warnings;
}
