/*
 * Finds one string member of a JSON text's outermost object by streaming the text through ReadJson
 * into MemberHandler. The handler counts nesting depth and notes whether the last key seen at
 * depth one was the wanted name; the next event then either keeps that string or clears the mark.
 * Only the last occurrence of the name counts.
 */
#include "draft/json_member.h"

#include <algorithm>
#include <new>

#include "draft/json_grammar.h"
#include "draft/json_reader.h"
#include "draft/utf8.h"

namespace {

// Follows a JSON text's events for one string member of its outermost object.
class MemberHandler final : public JsonEvents {
 public:
  explicit MemberHandler(std::string_view name) : name_(name) {}

  bool StartObject() override { return Enter(); }
  bool StartArray() override { return Enter(); }
  bool EndObject(Size) override { return Leave(); }
  bool EndArray(Size) override { return Leave(); }
  bool Key(const Ch* key, Size length, bool) override {
    // Depth one is the outermost object, so in {"a":{"m":"x"}} the inner "m" sits at depth two and
    // is passed over.
    atMember_ = depth_ == 1 && std::string_view(key, length) == name_;
    // Cleared at each occurrence, so {"m":"a","m":1} yields nothing: the later, non-string value
    // counts.
    if (atMember_) value_.reset();
    return true;
  }
  bool String(const Ch* value, Size length, bool) override {
    if (atMember_) value_ = ValidUtf8(std::string_view(value, length));
    atMember_ = false;
    return true;
  }
  bool Null() override { return Other(); }
  bool Bool(bool) override { return Other(); }
  bool RawNumber(const Ch*, Size, bool) override { return Other(); }

  std::optional<std::string> TakeValue() { return std::move(value_); }

 private:
  // The editor's small JSON texts nest a few levels; a deeper one is none of its.
  static constexpr int kMaxDepth = 100;

  bool Other() {
    atMember_ = false;
    return true;
  }
  bool Enter() {
    atMember_ = false;
    // Returning false past 100 levels stops ReadJson with an error, and StringMember then gives
    // nothing.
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

std::optional<std::string> StringMember(std::string_view json, std::string_view name) {
  // Cut at the first NUL, as ReadJson takes any NUL byte after the document as an error.
  json = json.substr(0, json.find('\0'));
  const auto start = std::ranges::find_if_not(json, IsJsonSpace);
  if (start == json.end() || *start != '{') return std::nullopt;
  try {
    JsonStream stream(json);
    MemberHandler handler(name);
    if (ReadJson(stream, handler).IsError()) return std::nullopt;
    return handler.TakeValue();
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}
