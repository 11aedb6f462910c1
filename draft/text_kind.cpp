/*
 * Maps an entry's type to its kind by exact match, and kinds to names and back. kNames is indexed
 * by the enum's value, so its order must follow TextKind's.
 */
#include "draft/text_kind.h"

#include <array>

namespace {

constexpr std::array<std::string_view, kTextKindCount> kNames = {"subtitle", "text", "lyrics",
                                                                 "other"};

// Only `a` is lower-cased, and only for ASCII letters: `b` must already be lower case, as every
// kNames entry is.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (c != b[i]) return false;
  }
  return true;
}

}  // namespace

// The editor writes its types in lower case; any other spelling is no type of its.
TextKind TextKindOfType(std::string_view type) {
  if (type == "subtitle") return TextKind::kSubtitle;
  if (type == "text") return TextKind::kText;
  if (type == "lyrics") return TextKind::kLyrics;
  return TextKind::kOther;
}

std::string_view TextKindName(TextKind kind) { return kNames[static_cast<std::size_t>(kind)]; }

// "Lyrics" and "LYRICS" both give kLyrics; a name of another length never matches.
std::optional<TextKind> TextKindNamed(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (SameLetters(name, kNames[i])) return static_cast<TextKind>(i);
  return std::nullopt;
}
