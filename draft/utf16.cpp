/*
 * Decodes UTF-16 bytes of either order into UTF-8, and maps a UTF-8 offset back to a byte offset.
 * Both go through Utf16Reader, which yields one code point per call and moves on by two or four
 * bytes, so both functions treat malformed input the same way.
 */
#include "draft/utf16.h"

#include "draft/utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Walks the characters of UTF-16 bytes: each with the number of bytes it takes.
class Utf16Reader {
 public:
  Utf16Reader(std::string_view bytes, ByteOrder order) : bytes_(bytes), order_(order) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Place() const { return pos_; }

  // A trailing odd byte, a lone low surrogate, or a high surrogate not followed by a low one each
  // give U+FFFD. An unpaired high surrogate consumes only its own two bytes.
  char32_t Next() {
    if (bytes_.size() - pos_ < 2) {
      pos_ = bytes_.size();
      return kReplacement;
    }
    const char32_t unit = UnitAt(pos_);
    pos_ += 2;
    if (IsLowSurrogate(unit)) return kReplacement;
    if (!IsHighSurrogate(unit)) return unit;
    if (bytes_.size() - pos_ < 2 || !IsLowSurrogate(UnitAt(pos_))) return kReplacement;
    const char32_t low = UnitAt(pos_);
    pos_ += 2;
    // D83D then DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
  }

 private:
  char32_t UnitAt(std::size_t pos) const {
    const auto first = static_cast<unsigned char>(bytes_[pos]);
    const auto second = static_cast<unsigned char>(bytes_[pos + 1]);
    return order_ == ByteOrder::kBigEndian ? first << 8 | second : second << 8 | first;
  }

  std::string_view bytes_;
  ByteOrder order_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string Utf8FromUtf16(std::string_view bytes, ByteOrder order) {
  std::string out;
  // The reserve allows 1.5 bytes for each two-byte unit.
  out.reserve(bytes.size() / 2 * 3 / 2);
  for (Utf16Reader reader(bytes, order); !reader.AtEnd();) AppendUtf8(out, reader.Next());
  return out;
}

// Decodes one character at a time and sums their UTF-8 lengths until the sum reaches the offset.
// An offset inside a character lands after it.
std::size_t Utf16Offset(std::string_view bytes, ByteOrder order, std::size_t utf8Offset) {
  std::string character;
  std::size_t utf8 = 0;
  Utf16Reader reader(bytes, order);
  while (!reader.AtEnd() && utf8 < utf8Offset) {
    character.clear();
    AppendUtf8(character, reader.Next());
    utf8 += character.size();
  }
  return reader.Place();
}
