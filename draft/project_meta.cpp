/*
 * Strips a fixed three-byte prefix from the metadata text, then returns its draft_name string, or
 * empty when missing.
 */
#include "draft/project_meta.h"

#include "draft/json_member.h"

std::string ProjectName(std::string_view metaInfoText) {
  if (metaInfoText.starts_with("\xEF\xBB\xBF")) metaInfoText.remove_prefix(3);
  return StringMember(metaInfoText, "draft_name").value_or("");
}
