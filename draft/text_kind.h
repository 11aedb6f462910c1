#pragma once

#include <optional>
#include <string_view>

// What a text entry is, by its `type`: captions recognized from speech, titles the user typed,
// recognized lyrics, or anything else (a missing or unknown type included).
enum class TextKind : unsigned char { kSubtitle, kText, kLyrics, kOther };

inline constexpr int kTextKindCount = 4;

// A choice of kinds, as --kind makes it; every kind unless narrowed.
class TextKinds {
 public:
  static constexpr TextKinds None() { return TextKinds(0); }
  constexpr TextKinds() = default;

  constexpr bool Has(TextKind kind) const { return (bits_ & Bit(kind)) != 0; }
  constexpr void Add(TextKind kind) { bits_ = static_cast<unsigned char>(bits_ | Bit(kind)); }
  constexpr bool IsAll() const { return bits_ == kAll; }
  constexpr bool IsEmpty() const { return bits_ == 0; }
  constexpr bool operator==(const TextKinds&) const = default;

 private:
  static constexpr unsigned char kAll = (1u << kTextKindCount) - 1;
  constexpr explicit TextKinds(unsigned char bits) : bits_(bits) {}
  static constexpr unsigned char Bit(TextKind kind) {
    return static_cast<unsigned char>(1u << static_cast<unsigned>(kind));
  }
  unsigned char bits_ = kAll;
};

// The kind that an entry's `type` names.
TextKind TextKindOfType(std::string_view type);

// The kind's name on the command line and in lists: "subtitle", "text", "lyrics", "other".
std::string_view TextKindName(TextKind kind);

// The kind of a name as TextKindName gives it, in any letter case.
std::optional<TextKind> TextKindNamed(std::string_view name);
