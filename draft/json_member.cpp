#include "draft/json_member.h"

#include <rapidjson/reader.h>

#include <algorithm>

#include "draft/json_grammar.h"
#include "draft/utf8.h"

namespace {

// Follows a JSON text's events for one string member of its outermost object.
class MemberHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, MemberHandler> {
 public:
  explicit MemberHandler(std::string_view name) : name_(name) {}

  bool StartObject() { return Enter(); }
  bool StartArray() { return Enter(); }
  bool EndObject(rapidjson::SizeType) { return Leave(); }
  bool EndArray(rapidjson::SizeType) { return Leave(); }
  bool Key(const char* key, rapidjson::SizeType length, bool) {
    atMember_ = depth_ == 1 && std::string_view(key, length) == name_;
    if (atMember_) value_.reset();
    return true;
  }
  bool String(const char* value, rapidjson::SizeType length, bool) {
    if (atMember_) value_ = std::string(value, length);
    atMember_ = false;
    return true;
  }
  bool Default() {
    atMember_ = false;
    return true;
  }
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return Default(); }

  std::optional<std::string> TakeValue() { return std::move(value_); }

 private:
  // The editor's small JSON texts nest a few levels; a deeper one is none of its.
  static constexpr int kMaxDepth = 100;

  bool Enter() {
    atMember_ = false;
    return ++depth_ <= kMaxDepth;
  }
  bool Leave() {
    --depth_;
    atMember_ = false;
    return true;
  }

  const std::string_view name_;
  int depth_ = 0;
  bool atMember_ = false;
  std::optional<std::string> value_;
};

}  // namespace

// The reader's string and number parts for these texts (see json_grammar.h).
namespace rapidjson {

template <>
template <>
void Reader::ParseStringToStream<kJsonFlags, UTF8<>, UTF8<>>(StringStream& is,
                                                             StackStream<char>& os) {
  const ParseResult result = ReadStringRest(is, os);
  if (result.IsError()) SetParseError(result.Code(), result.Offset());
}

// Numbers are only checked: the member wanted is a string.
template <>
template <>
void Reader::ParseNumber<kJsonFlags>(StringStream& is, MemberHandler& handler) {
  struct Dropped {
    void Put(char) {}
  } text;
  const ParseResult result = ReadNumberText(is, text);
  if (result.IsError())
    SetParseError(result.Code(), result.Offset());
  else
    handler.RawNumber("", 0, false);
}

}  // namespace rapidjson

std::optional<std::string> StringMember(const std::string& json, std::string_view name) {
  const auto start = std::ranges::find_if_not(json, IsJsonSpace);
  if (start == json.end() || *start != '{') return std::nullopt;
  rapidjson::StringStream stream(json.c_str());
  MemberHandler handler(name);
  rapidjson::Reader reader;
  if (reader.Parse<kJsonFlags>(stream, handler).IsError()) return std::nullopt;
  std::optional<std::string> found = handler.TakeValue();
  if (found) *found = ValidUtf8(*found);
  return found;
}
