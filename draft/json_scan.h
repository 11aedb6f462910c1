#pragma once

#ifdef RAPIDJSON_SSE2
#include <emmintrin.h>
#endif

// Scans of the bytes of a JSON string for the first one that it does not hold as it stands: a
// quote, a backslash or a control character, the NUL byte that ends the bytes at hand included.
// Where the build has SSE2, 16 bytes are looked at at once, loaded from any place: the 15 bytes
// after that NUL byte must be readable.

inline bool IsStringSpecial(char c) {
  return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

#ifdef RAPIDJSON_SSE2
// The special bytes among the 16 from `p` on, as the bits of a mask.
inline unsigned StringSpecialMask(const __m128i& block) {
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i control = _mm_set1_epi8(0x1F);
  const __m128i special =
      _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)),
                   _mm_cmpeq_epi8(_mm_max_epu8(block, control), control));
  return static_cast<unsigned>(_mm_movemask_epi8(special));
}

inline __m128i LoadBlock(const char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
#endif

// The first special byte from `p` on.
inline char* FindStringSpecial(char* p) {
#ifdef RAPIDJSON_SSE2
  for (;; p += 16)
    if (const unsigned mask = StringSpecialMask(LoadBlock(p)); mask != 0)
      return p + __builtin_ctz(mask);
#else
  while (!IsStringSpecial(*p)) ++p;
  return p;
#endif
}

// Moves the bytes from `from` up to the first special one back to `to` (not after `from`), as a
// string decoded where it stands shrinks at each escape; the places after both.
inline void MovePlainRun(char*& from, char*& to) {
#ifdef RAPIDJSON_SSE2
  for (;; from += 16, to += 16) {
    const __m128i block = LoadBlock(from);
    if (const unsigned mask = StringSpecialMask(block); mask != 0) {
      for (char* const stop = from + __builtin_ctz(mask); from != stop;) *to++ = *from++;
      return;
    }
    // Stored behind what was loaded: nothing unread is written over.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), block);
  }
#else
  while (!IsStringSpecial(*from)) *to++ = *from++;
#endif
}
