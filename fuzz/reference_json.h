#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A strict JSON reader (RFC 8259) written for the fuzz targets, independent of the project's
// check. It reads UTF-16 code units as the script engine receives them: escapes and numbers are
// checked for their form only, so a lone surrogate escape or a number beyond the range of a
// double is as valid as any other.
struct JsonValue {
  enum class Kind { kNull, kFalse, kTrue, kNumber, kString, kArray, kObject };
  Kind kind = Kind::kNull;
  std::u16string text;                // a number's text, a string's decoded content
  std::vector<JsonValue> items;       // an array's elements, an object's member values
  std::vector<std::u16string> names;  // an object's member names, in order, repeats kept
};

// The value of a text that is exactly one JSON text, surrounding whitespace allowed; nothing
// for any other text, and for one whose arrays and objects nest deeper than `maxDepth` levels.
// Nesting is followed without recursion.
std::optional<JsonValue> ReadJson(std::u16string_view text,
                                  std::size_t maxDepth = std::numeric_limits<std::size_t>::max());

// The rule of the button's check: the text is one JSON text and, when that is a string, the
// string's content is a JSON text by the same rule, since loading evaluates the content.
bool IsJsonByReference(std::u16string_view text);
