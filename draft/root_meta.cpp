#include "draft/root_meta.h"

#include <rapidjson/document.h>

#include <cmath>
#include <new>

#include "draft/reporting_allocator.h"
#include "draft/utf8.h"

namespace {

using Document = rapidjson::GenericDocument<
    rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<ReportingAllocator>, ReportingAllocator>;
using Value = Document::ValueType;

// These files are small and read whole. A value RapidJSON refuses (half a surrogate pair, a
// number beyond a double), or one too large for memory, makes the file unreadable, and the
// caller then looks at the folders themselves.
std::optional<Document> Parse(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  try {
    Document document;
    // Iterative: a deeply nested text must not exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) return std::nullopt;
    return document;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

std::string Text(const Value& object, const char* name) {
  const auto member = object.FindMember(name);
  if (member == object.MemberEnd() || !member->value.IsString()) return {};
  return ValidUtf8({member->value.GetString(), member->value.GetStringLength()});
}

// A whole number, written as a JSON number or as digits in a string.
std::optional<std::int64_t> Number(const Value& object, const char* name) {
  const auto member = object.FindMember(name);
  if (member == object.MemberEnd()) return std::nullopt;
  const Value& value = member->value;
  if (value.IsInt64()) return value.GetInt64();
  if (value.IsNumber()) {
    const double number = value.GetDouble();
    if (std::isfinite(number) && std::fabs(number) < 9e18) return static_cast<std::int64_t>(number);
    return std::nullopt;
  }
  if (value.IsString()) {
    const std::string_view digits(value.GetString(), value.GetStringLength());
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    std::int64_t number = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      number = number * 10 + (c - '0');
    }
    return number;
  }
  return std::nullopt;
}

ProjectMeta MetaOf(const Value& object) {
  return {Text(object, "draft_name"),      Text(object, "draft_fold_path"),
          Text(object, "draft_json_file"), Text(object, "draft_cover"),
          Number(object, "tm_duration"),   Number(object, "tm_draft_modified")};
}

}  // namespace

std::optional<std::vector<ProjectMeta>> ReadRootMeta(std::string_view text) {
  const std::optional<Document> document = Parse(text);
  if (!document) return std::nullopt;
  const auto store = document->FindMember("all_draft_store");
  if (store == document->MemberEnd() || !store->value.IsArray()) return std::nullopt;
  std::vector<ProjectMeta> projects;
  for (const Value& element : store->value.GetArray())
    if (element.IsObject()) projects.push_back(MetaOf(element));
  return projects;
}

std::optional<ProjectMeta> ReadProjectMeta(std::string_view text) {
  const std::optional<Document> document = Parse(text);
  if (!document) return std::nullopt;
  return MetaOf(*document);
}
