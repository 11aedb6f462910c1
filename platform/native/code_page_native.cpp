#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "platform/code_page.h"
#include "platform/multibyte.h"
#include "platform/utf8_sequence.h"

// The system code page of the native build is GBK (code page 936), as on the users' machines.
// Its tables come from iconv once; the rules for bytes and characters that the code page cannot
// carry are those of the Windows conversions with default flags.
namespace {

constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE;
constexpr char kSubstitute = '?';

bool IsLead(unsigned char byte) { return byte >= kFirstLead && byte <= kLastLead; }

// Owns one conversion descriptor; empty when iconv_open failed.
struct IconvClose {
  void operator()(iconv_t descriptor) const noexcept { iconv_close(descriptor); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvClose>;

Converter OpenConverter(const char* to, const char* from) {
  const iconv_t descriptor = iconv_open(to, from);
  return Converter(descriptor == reinterpret_cast<iconv_t>(-1) ? nullptr : descriptor);
}

struct Tables {
  // UTF-16 of the single bytes 0x80 to 0xFF that stand alone, and of every lead and trail pair;
  // 0 where the bytes spell nothing.
  std::array<char16_t, 0x80> single{};
  std::array<std::array<char16_t, 0x100>, kLastLead - kFirstLead + 1> pair{};
  // The bytes of each UTF-16 code unit, lead byte high; 0 where the code page has none.
  std::array<std::uint16_t, 0x10000> bytes{};

  Tables() {
    LoadFromIconv();
    // The user-defined areas are private-use characters, by rows of 94 or 96 (no 7F) characters.
    char16_t next = 0xE000;
    for (unsigned lead = 0xAA; lead <= 0xAF; ++lead)
      for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) Set(lead, trail, next++);
    for (unsigned lead = 0xF8; lead <= 0xFE; ++lead)
      for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) Set(lead, trail, next++);
    for (unsigned lead = 0xA1; lead <= 0xA7; ++lead)
      for (unsigned trail = 0x40; trail <= 0xA0; ++trail)
        if (trail != 0x7F) Set(lead, trail, next++);
    single[0xFF - 0x80] = 0xF8F5;
    bytes[0xF8F5] = 0xFF;
  }

  void Set(unsigned lead, unsigned trail, char16_t c) {
    pair[lead - kFirstLead][trail] = c;
    bytes[c] = static_cast<std::uint16_t>(lead << 8 | trail);
  }

  // Converts `in` whole, or returns 0 bytes.
  static std::size_t Convert(iconv_t cd, const char* in, std::size_t inSize, char* out,
                             std::size_t outSize) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* input = const_cast<char*>(in);
    char* output = out;
    std::size_t inLeft = inSize, outLeft = outSize;
    if (iconv(cd, &input, &inLeft, &output, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0)
      return 0;
    return outSize - outLeft;
  }

  void LoadFromIconv() {
    const Converter decoder = OpenConverter("UTF-16LE", "CP936");
    const Converter encoder = OpenConverter("CP936", "UTF-16LE");
    if (!decoder || !encoder) return;
    char out[8] = {};
    const auto unit = [&](std::size_t size) {
      return size == 2 ? static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                               static_cast<unsigned char>(out[1]) << 8)
                       : char16_t{0};
    };
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
      const char in[] = {static_cast<char>(byte)};
      single[byte - 0x80] = unit(Convert(decoder.get(), in, 1, out, sizeof out));
    }
    for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) {
      for (unsigned trail = 1; trail <= 0xFF; ++trail) {
        const char in[] = {static_cast<char>(lead), static_cast<char>(trail)};
        pair[lead - kFirstLead][trail] = unit(Convert(decoder.get(), in, 2, out, sizeof out));
      }
    }
    for (unsigned c = 0x80; c <= 0xFFFF; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      const char in[] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
      const std::size_t size = Convert(encoder.get(), in, 2, out, sizeof out);
      const auto first = static_cast<unsigned char>(out[0]);
      if (size == 1) bytes[c] = first;
      if (size == 2)
        bytes[c] = static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(out[1]));
    }
  }
};

const Tables& CodePage() {
  static const Tables tables;
  return tables;
}

}  // namespace

bool IsLeadByte(char byte) noexcept { return IsLead(static_cast<unsigned char>(byte)); }

// A lead byte takes the next byte with it, whether or not the two spell a character; a lead byte
// at the end, or before a NUL byte, stands alone. What spells nothing becomes "?".
WideText ToWide(std::string_view text) {
  const Tables& tables = CodePage();
  WideText wide;
  wide.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i++]);
    char16_t c = byte;
    if (IsLead(byte)) {
      const auto trail = i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
      if (trail != 0) ++i;
      c = tables.pair[byte - kFirstLead][trail];
    } else if (byte >= 0x80) {
      c = tables.single[byte - 0x80];
    }
    wide += c != 0 || byte == 0 ? c : char16_t{kSubstitute};
  }
  return wide;
}

// A character the code page cannot hold becomes "?", and so does each half of a surrogate pair.
Text ToMultiByte(std::u16string_view text) {
  const Tables& tables = CodePage();
  Text narrow;
  narrow.reserve(text.size());
  for (const char16_t c : text) {
    const std::uint16_t bytes = tables.bytes[c];
    if (c < 0x80)
      narrow += static_cast<char>(c);
    else if (bytes == 0)
      narrow += kSubstitute;
    else if (bytes < 0x100)
      narrow += static_cast<char>(bytes);
    else
      narrow.append({static_cast<char>(bytes >> 8), static_cast<char>(bytes & 0xFF)});
  }
  return narrow;
}

// iconv converts up to each ill-formed piece; the piece becomes U+FFFD and the rest goes on.
WideText WideFromUtf8(std::string_view utf8) {
  // One descriptor per thread, opened once: opening costs more than converting a short text, and
  // a descriptor must not be used by two threads at a time.
  thread_local const Converter decoder = OpenConverter("UTF-16LE", "UTF-8");
  if (!decoder) return {};
  iconv(decoder.get(), nullptr, nullptr, nullptr, nullptr);
  // Never more UTF-16 units than bytes.
  WideText wide(utf8.size(), u'\0');
  char* input = const_cast<char*>(utf8.data());
  char* output = reinterpret_cast<char*>(wide.data());
  std::size_t inLeft = utf8.size(), outLeft = wide.size() * sizeof(char16_t);
  while (inLeft != 0) {
    if (iconv(decoder.get(), &input, &inLeft, &output, &outLeft) != static_cast<std::size_t>(-1))
      break;
    if (errno != EILSEQ && errno != EINVAL) return {};
    // The ill-formed piece: the longest start of a well-formed sequence, or the one byte that
    // starts none.
    const std::size_t piece =
        std::max<std::size_t>(ReadUtf8Sequence(std::string_view(input, inLeft), 0).wellFormed, 1);
    input += piece;
    inLeft -= piece;
    const char16_t replacement = 0xFFFD;
    std::memcpy(output, &replacement, sizeof replacement);
    output += sizeof replacement;
    outLeft -= sizeof replacement;
  }
  wide.resize(wide.size() - outLeft / sizeof(char16_t));
  return wide;
}
