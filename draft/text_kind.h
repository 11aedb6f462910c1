#pragma once

#include <optional>
#include <string_view>

// What a text entry is, by its `type`: captions recognized from speech, titles the user typed,
// recognized lyrics, or anything else (a missing or unknown type included).
enum class TextKind : unsigned char { kSubtitle, kText, kLyrics, kOther };

inline constexpr int kTextKindCount = 4;

// The kind that an entry's `type` names.
TextKind TextKindOfType(std::string_view type);

// The kind's name on the command line and in lists: "subtitle", "text", "lyrics", "other".
std::string_view TextKindName(TextKind kind);

// The kind of a name as TextKindName gives it, in any letter case.
std::optional<TextKind> TextKindNamed(std::string_view name);
