/*
 * Converts between UTF-16 text and the engine's modified UTF-8. ToScriptText encodes each UTF-16
 * code unit on its own, surrogate halves included. FromScriptText turns byte sequences back into
 * UTF-16, splitting values above U+FFFF into surrogate pairs and turning each ill-formed byte into
 * U+FFFD.
 */
#include "platform/native/script_text.h"

namespace {

void AppendUtf8(std::string& out, char16_t c) {
  // NUL is kept out of the one-byte form, so it takes the two-byte branch and becomes C0 80.
  if (c != 0 && c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Every unit from 0x800 up takes three bytes, and a lone surrogate half is encoded like any
    // other unit: 0xD83D becomes ED A0 BD.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string ToScriptText(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char16_t c : text) AppendUtf8(out, c);
  return out;
}

WideText FromScriptText(std::string_view text) {
  WideText out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = [&](std::size_t k) {
      // Reading past the end yields 0, which fails the continuation check, so a cut-off sequence
      // becomes U+FFFD.
      return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    const unsigned lead = byte(0);
    // Length of the sequence, the bits of its lead byte and the smallest value it may hold.
    std::size_t length = 1;
    char32_t c = lead, least = 0;
    if (lead >= 0xF0 && lead < 0xF8) {
      length = 4, c = lead & 0x07, least = 0x10000;
    } else if (lead >= 0xE0) {
      // Lead bytes F8 to FF reach this branch with length 0 and are rejected.
      length = lead < 0xF0 ? 3 : 0, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xC0) {
      length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0x80) {
      length = 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
      if ((byte(k) & 0xC0) != 0x80) {
        length = 0;
        break;
      }
      c = (c << 6) | (byte(k) & 0x3F);
    }
    // C0 80 decodes to 0, below its least value of 0x80, yet is accepted as NUL; every other
    // overlong form is rejected.
    const bool nul = length == 2 && c == 0;
    if (length == 0 || (c < least && !nul) || c > 0x10FFFF) {
      out += u'\uFFFD';
      // Only the bad lead byte is skipped, so the bytes after it are decoded afresh.
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      // U+1F600 gives 0xF600 after the subtraction, which splits into D83D and DE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += length;
  }
  return out;
}
