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

// Judges the text in place: strings are decoded into the text's own storage.
bool IsJsonWideText(WideText& text) {
  // The reader stops at a NUL; the engine might not.
  if (text.find(WideChar{0}) != WideText::npos) return false;
  constexpr unsigned kFlags = rapidjson::kParseInsituFlag |
                              rapidjson::kParseIterativeFlag |  // no recursion on nesting
                              rapidjson::kParseValidateEncodingFlag;
  rapidjson::GenericInsituStringStream<Encoding> stream(text.data());
  rapidjson::GenericReader<Encoding, Encoding> reader;
  TopLevelString handler;
  if (reader.Parse<kFlags>(stream, handler).IsError()) return false;
  return !handler.found || IsJsonWideText(handler.content);
}

}  // namespace

bool IsJsonText(std::string_view text) {
  WideText wide = ToWide(text);
  return IsJsonWideText(wide);
}
