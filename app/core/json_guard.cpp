#include "app/core/json_guard.h"

#include <rapidjson/reader.h>

#include "platform/code_page.h"

namespace {

using Encoding = rapidjson::UTF16<WideChar>;

// Keeps the content of a string that stands alone as the whole text.
struct TopLevelString : rapidjson::BaseReaderHandler<Encoding, TopLevelString> {
  bool StartObject() {
    ++depth;
    return true;
  }
  bool EndObject(rapidjson::SizeType) {
    --depth;
    return true;
  }
  bool StartArray() {
    ++depth;
    return true;
  }
  bool EndArray(rapidjson::SizeType) {
    --depth;
    return true;
  }
  // Numbers are checked for their syntax only, never converted.
  bool RawNumber(const WideChar*, rapidjson::SizeType, bool) { return true; }
  bool String(const WideChar* text, rapidjson::SizeType length, bool) {
    if (depth == 0) {
      found = true;
      content.assign(text, length);
    }
    return true;
  }

  int depth = 0;
  bool found = false;
  WideText content;
};

bool IsJsonWideText(WideText& text) {
  // Strings are decoded in place; nesting is followed without recursion, so no depth of
  // brackets can exhaust the stack.
  constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag |
                              rapidjson::kParseNumbersAsStringsFlag;
  rapidjson::GenericInsituStringStream<Encoding> stream(text.data());
  rapidjson::GenericReader<Encoding, Encoding> reader;
  TopLevelString handler;
  if (reader.Parse<kFlags>(stream, handler).IsError()) return false;
  // The reader takes a NUL for the end of the text; the engine reads on.
  if (stream.Tell() != text.size()) return false;
  return !handler.found || IsJsonWideText(handler.content);
}

}  // namespace

bool IsJsonText(std::string_view text) {
  WideText wide = ToWide(text);
  return IsJsonWideText(wide);
}
