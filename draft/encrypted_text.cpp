#include "draft/encrypted_text.h"

#include <algorithm>
#include <cstddef>

namespace {

// Enough to tell base64 from other text; a few odd bytes (a stray line end, a header) are allowed.
constexpr std::size_t kLookedAt = 4096;
constexpr std::size_t kFewestLetters = 16;
constexpr double kShareOfLetters = 0.9;

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/' || c == '=' || c == '-' || c == '_';
}

bool IsLineBreakOrBlank(char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; }

}  // namespace

bool LooksEncrypted(std::string_view start) {
  start = start.substr(0, kLookedAt);
  const auto letters = static_cast<std::size_t>(std::ranges::count_if(start, IsBase64Letter));
  const auto breaks = static_cast<std::size_t>(std::ranges::count_if(start, IsLineBreakOrBlank));
  const std::size_t others = start.size() - letters - breaks;
  return letters >= kFewestLetters &&
         static_cast<double>(letters) >= kShareOfLetters * static_cast<double>(letters + others);
}
