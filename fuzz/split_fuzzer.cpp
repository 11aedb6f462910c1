// The split of member names and gathered values against its rule. The first byte picks the
// separator (even: the names' line break, odd: the values' separator); the rest is the text.
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "fuzz/gbk_characters.h"
#include "json/split_text.h"

namespace {

std::string Join(const TextArray& parts, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += parts[i];
  }
  return joined;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return -1;
  const std::string_view separator = data[0] % 2 == 0 ? kNameSeparator : kValueSeparator;
  const std::string_view text = InputBytes(data + 1, size - 1);
  const TextArray parts = SplitText(text, separator);

  if (text.empty()) {
    Require(parts.empty(), "the empty text gives no part", "", Join(parts, "|"));
    return 0;
  }
  const std::string joined = Join(parts, separator);
  const bool trailingSeparator = joined.size() != text.size();
  Require(joined == text || joined + std::string(separator) == text,
          "the parts joined by the separator give the text, less one trailing separator", text,
          joined);
  Require(trailingSeparator || !parts.back().empty(), "a last part is never empty", text, joined);

  // A separator is found exactly where one begins a character: between the parts, and nowhere
  // inside one.
  const std::vector<std::size_t> starts = CharacterStarts(text);
  const auto isStart = [&](std::size_t pos) {
    return std::binary_search(starts.begin(), starts.end(), pos);
  };
  const auto separatorAt = [&](std::size_t pos) {
    return text.compare(pos, separator.size(), separator) == 0;
  };
  std::size_t offset = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::size_t end = offset + parts[i].size();
    for (std::size_t pos = offset; pos < end; ++pos)
      Require(!(isStart(pos) && separatorAt(pos)),
              "no part holds a separator that begins a character", text, parts[i]);
    if (i + 1 < parts.size() || trailingSeparator) {
      Require(isStart(end), "each separator between parts begins a character", text, parts[i]);
      offset = end + separator.size();
    }
  }
  return 0;
}
