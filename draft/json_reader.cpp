#include "draft/json_reader.h"

#include <rapidjson/reader.h>

#include <cstring>
#include <string_view>

#include "draft/json_grammar.h"
#include "draft/json_scan.h"
#include "draft/reporting_allocator.h"

namespace {

// Room for a string or number that spans two chunks of a file, which is rare; more is taken when
// needed. Small enough for the allocator's fast path, as every JSON content's reading makes one.
constexpr std::size_t kStackCapacity = 512;

// The reader stops at a NUL byte as at the end of the text; ReadJson looks at the rest.
constexpr unsigned kReadFlags = kJsonFlags | rapidjson::kParseStopWhenDoneFlag;

using JsonReader =
    rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, ReportingAllocator>;
using InPlace = rapidjson::InsituStringStream;

// Whether a string whose first special byte (see json_scan.h) is `p` closes among the bytes at
// hand: an escaped character is passed over, whatever it is.
bool ClosesAtHand(char* p) {
  for (;;) {
    if (*p == '"') return true;
    if (*p != '\\' || p[1] == '\0') return false;
    p = FindStringSpecial(p + 2);
  }
}

// Passes a run of a string's characters that need no look, copying them back to the end of its
// decoded part where an escape has made that shorter.
void PassPlainRun(InPlace& is) {
  if (is.src_ == is.dst_)
    is.src_ = is.dst_ = FindStringSpecial(is.src_);
  else
    MovePlainRun(is.src_, is.dst_);
}

// A place in the bytes at hand, read as a stream without any test for their end: their NUL
// byte stops every reading of a number.
struct BytesAtHand {
  const char* const start;
  const char* p = start;
  char Peek() const { return *p; }
  char Take() { return *p++; }
  std::size_t Tell() const { return static_cast<std::size_t>(p - start); }
};

struct NoText {
  void Put(char) {}
};

}  // namespace

namespace rapidjson {

// Blanks between the tokens of a draft are rare: most places are passed after one comparison.
template <>
inline void SkipWhitespace(JsonStream& is) {
  while (static_cast<unsigned char>(is.Peek()) <= ' ' && IsJsonSpace(is.Peek())) is.Take();
}

// The reader's string and number parts (see json_grammar.h). A string that closes among the bytes
// at hand is decoded where it stands, as RapidJSON's in-situ parsing does, and one without escapes
// needs no decoding at all; one that goes on in the next chunk of a file is copied onto the
// reader's stack.
template <>
template <>
void JsonReader::ParseString<kReadFlags>(JsonStream& is, JsonEvents& handler, bool isKey) {
  is.Take();  // the opening quote
  char* const start = is.Here();
  char* const special = FindStringSpecial(start);
  const char* text = start;
  SizeType length = 0;
  std::size_t passed = 0;
  ParseResult result;
  if (*special == '"') {
    *special = '\0';
    length = static_cast<SizeType>(special - start);
    passed = length + 1u;
  } else if (ClosesAtHand(special)) {
    InPlace in(start);
    in.PutBegin();
    result = ReadStringRest(in, in, [](InPlace& s, InPlace&) { PassPlainRun(s); });
    if (result.IsError()) return SetParseError(result.Code(), is.Tell() + result.Offset());
    length = static_cast<SizeType>(in.dst_ - start - 1);
    passed = static_cast<std::size_t>(in.src_ - start);
  } else {
    StackStream<char> copy(stack_);
    result = ReadStringRest(is, copy, [](JsonStream& s, StackStream<char>& out) {
      for (std::string_view bytes; !(bytes = s.Ahead()).empty();) {
        const std::size_t run = static_cast<std::size_t>(FindStringSpecial(s.Here()) - s.Here());
        std::memcpy(out.Push(static_cast<SizeType>(run)), bytes.data(), run);
        s.Skip(run);
        // Stopped by the NUL byte after the bytes at hand: the next chunk may go on.
        if (run != bytes.size()) return;
      }
    });
    if (result.IsError()) return SetParseError(result.Code(), result.Offset());
    length = static_cast<SizeType>(copy.Length() - 1);
    text = copy.Pop();
  }
  // The text stands among the bytes at hand until they are passed.
  const bool going =
      isKey ? handler.Key(text, length, passed == 0) : handler.String(text, length, passed == 0);
  is.Skip(passed);
  if (!going) SetParseError(kParseErrorTermination, is.Tell());
}

// A number that ends among the bytes at hand reaches the handler where it stands; one that may go
// on in the next chunk of a file is read character by character.
template <>
template <>
void JsonReader::ParseNumber<kReadFlags>(JsonStream& is, JsonEvents& handler) {
  const std::string_view bytes = is.Ahead();
  BytesAtHand here{bytes.data()};
  NoText none;
  ParseResult result = ReadNumberText(here, none);
  const std::size_t length = here.Tell();
  if (length != bytes.size()) {
    if (result.IsError()) return SetParseError(result.Code(), is.Tell() + result.Offset());
    const bool going = handler.RawNumber(bytes.data(), static_cast<SizeType>(length), true);
    is.Skip(length);
    if (!going) SetParseError(kParseErrorTermination, is.Tell());
    return;
  }
  StackStream<char> text(stack_);
  result = ReadNumberText(is, text);
  const SizeType textLength = static_cast<SizeType>(text.Length());
  if (!result.IsError() && !handler.RawNumber(text.Pop(), textLength, true))
    result = ParseResult(kParseErrorTermination, is.Tell());
  if (result.IsError()) SetParseError(result.Code(), result.Offset());
}

}  // namespace rapidjson

rapidjson::ParseResult ReadJson(JsonStream& stream, JsonEvents& events) {
  ReportingAllocator allocator;
  JsonReader reader(&allocator, kStackCapacity);
  const rapidjson::ParseResult result = reader.Parse<kReadFlags>(stream, events);
  if (result.IsError()) return result;
  while (IsJsonSpace(stream.Peek())) stream.Take();
  if (!stream.AtEnd())
    return rapidjson::ParseResult(rapidjson::kParseErrorDocumentRootNotSingular, stream.Tell());
  return result;
}
