#include "draft/json_reader.h"

#include <rapidjson/reader.h>

#include <cstdlib>
#include <new>

#include "draft/json_grammar.h"

namespace {

// RapidJSON's own allocator hands a failed allocation on as a null pointer that nothing checks;
// this one throws, so that a draft too large for memory is that draft's failure alone.
class ReportingAllocator {
 public:
  static const bool kNeedFree = true;
  void* Malloc(std::size_t size) { return size == 0 ? nullptr : Checked(std::malloc(size)); }
  void* Realloc(void* original, std::size_t, std::size_t size) {
    if (size == 0) {
      std::free(original);
      return nullptr;
    }
    // On failure the original block stays as it was, and its owner frees it.
    return Checked(std::realloc(original, size));
  }
  static void Free(void* pointer) { std::free(pointer); }

 private:
  static void* Checked(void* pointer) {
    if (pointer == nullptr) throw std::bad_alloc();
    return pointer;
  }
};

// Room for the strings and numbers of a usual draft without growing.
constexpr std::size_t kStackCapacity = 4096;

// The reader stops at a NUL byte as at the end of the text; ReadJson looks at the rest.
constexpr unsigned kReadFlags = kJsonFlags | rapidjson::kParseStopWhenDoneFlag;

using JsonReader =
    rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, ReportingAllocator>;

}  // namespace

namespace rapidjson {

// The reader's stack gets its capacity when it is made: RapidJSON's own stack waits for its first
// push, and that push adds to a null pointer.
template <>
internal::Stack<ReportingAllocator>::Stack(ReportingAllocator* allocator, size_t capacity)
    : allocator_(allocator),
      ownAllocator_(nullptr),
      stack_(nullptr),
      stackTop_(nullptr),
      stackEnd_(nullptr),
      initialCapacity_(capacity) {
  Resize(initialCapacity_);
}

// The reader's string and number parts (see json_grammar.h).
template <>
template <>
void JsonReader::ParseStringToStream<kReadFlags, UTF8<>, UTF8<>>(JsonStream& is,
                                                                 StackStream<char>& os) {
  const ParseResult result = ReadStringRest(is, os);
  if (result.IsError()) SetParseError(result.Code(), result.Offset());
}

template <>
template <>
void JsonReader::ParseNumber<kReadFlags>(JsonStream& is, JsonEvents& handler) {
  StackStream<char> text(stack_);
  ParseResult result = ReadNumberText(is, text);
  const SizeType length = static_cast<SizeType>(text.Length());
  if (!result.IsError() && !handler.RawNumber(text.Pop(), length, true))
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
