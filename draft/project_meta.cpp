#include "draft/project_meta.h"

#include <rapidjson/document.h>

#include "draft/utf8.h"

std::string ProjectName(std::string_view metaInfoText) {
  if (metaInfoText.starts_with("\xEF\xBB\xBF")) metaInfoText.remove_prefix(3);
  rapidjson::Document document;
  document.Parse(metaInfoText.data(), metaInfoText.size());
  if (document.HasParseError() || !document.IsObject()) return {};
  const auto name = document.FindMember("draft_name");
  if (name == document.MemberEnd() || !name->value.IsString()) return {};
  return ValidUtf8(std::string_view(name->value.GetString(), name->value.GetStringLength()));
}
