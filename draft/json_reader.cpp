#include "draft/json_reader.h"

#include <rapidjson/reader.h>

#ifdef RAPIDJSON_SSE2
#include <emmintrin.h>
#endif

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

// Room for the reader's own use without growing: strings and numbers are read in place, and the
// stack holds little more than the nesting.
constexpr std::size_t kStackCapacity = 4096;

// The reader stops at a NUL byte as at the end of the text; ReadJson looks at the rest. Strings
// are decoded in place (see json_stream.h).
constexpr unsigned kReadFlags =
    kJsonFlags | rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseInsituFlag;

using JsonReader =
    rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, ReportingAllocator>;
using InPlace = rapidjson::InsituStringStream;

// Moves over a run of a string's characters that need no look (no quote, backslash or control
// character), copying them back to the end of the decoded string where an escape made it shorter.
// RapidJSON's own scan goes byte by byte up to an aligned place first, which most strings of a
// draft (keys, ids) end before; the spare bytes after the text (see json_stream.h) make a load of
// 16 bytes from any place in it safe.
void PassPlainRun(InPlace& is) {
  char* p = is.src_;
  char* q = is.dst_;
#ifdef RAPIDJSON_SSE2
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i control = _mm_set1_epi8(0x1F);
  for (;; p += 16, q += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i special =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)),
                     _mm_cmpeq_epi8(_mm_max_epu8(block, control), control));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(special));
    if (mask != 0) {
      char* const stop = p + __builtin_ctz(mask);
      if (p == q) {
        p = q = stop;
      } else {
        while (p != stop) *q++ = *p++;
      }
      break;
    }
    // The block is stored behind what was loaded: nothing unread is overwritten.
    if (p != q) _mm_storeu_si128(reinterpret_cast<__m128i*>(q), block);
  }
#else
  while (*p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20) *q++ = *p++;
#endif
  is.src_ = p;
  is.dst_ = q;
}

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
void JsonReader::ParseStringToStream<kReadFlags, UTF8<>, UTF8<>>(InPlace& is, InPlace& os) {
  const ParseResult result =
      ReadStringRest(is, os, [](InPlace& in, InPlace&) { PassPlainRun(in); });
  if (result.IsError()) SetParseError(result.Code(), result.Offset());
}

// A number reaches the handler as its text, where it stands.
template <>
template <>
void JsonReader::ParseNumber<kReadFlags>(InPlace& is, JsonEvents& handler) {
  const char* const start = is.src_;
  const char* end = start;
  const ParseErrorCode error = PassNumberText(end);
  is.src_ += end - start;
  if (error != kParseErrorNone)
    SetParseError(error, is.Tell());
  else if (!handler.RawNumber(start, static_cast<SizeType>(end - start), false))
    SetParseError(kParseErrorTermination, is.Tell());
}

}  // namespace rapidjson

rapidjson::ParseResult ReadJson(JsonStream& stream, JsonEvents& events) {
  ReportingAllocator allocator;
  JsonReader reader(&allocator, kStackCapacity);
  const rapidjson::ParseResult result = reader.Parse<kReadFlags>(stream.InPlace(), events);
  if (result.IsError()) return result;
  while (IsJsonSpace(stream.Peek())) stream.Take();
  if (!stream.AtEnd())
    return rapidjson::ParseResult(rapidjson::kParseErrorDocumentRootNotSingular, stream.Tell());
  return result;
}
