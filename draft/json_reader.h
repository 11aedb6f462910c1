#pragma once

#include <rapidjson/error/error.h>
#include <rapidjson/rapidjson.h>

#include "draft/json_stream.h"

// What a JSON text holds, event by event, as the draft's readers follow it. Numbers come as their
// text; strings are NUL-terminated and their invalid UTF-8 is left to the receiver. Returning false
// stops the reading.
class JsonEvents {
 public:
  using Ch = char;
  using Size = rapidjson::SizeType;

  virtual bool Null() = 0;
  virtual bool Bool(bool value) = 0;
  virtual bool RawNumber(const Ch* text, Size length, bool copy) = 0;
  virtual bool String(const Ch* text, Size length, bool copy) = 0;
  virtual bool StartObject() = 0;
  virtual bool Key(const Ch* text, Size length, bool copy) = 0;
  virtual bool EndObject(Size members) = 0;
  virtual bool StartArray() = 0;
  virtual bool EndArray(Size elements) = 0;

 protected:
  ~JsonEvents() = default;
};

// Reads one JSON text from the stream's current place to its end: RapidJSON's grammar, but for
// two kinds of valid text that its reader refuses (see json_grammar.h). Anything but blanks after
// the document, a NUL byte included, is an error. Strings are decoded in the stream's buffer, over
// the text already read. Allocation failures throw std::bad_alloc.
rapidjson::ParseResult ReadJson(JsonStream& stream, JsonEvents& events);
