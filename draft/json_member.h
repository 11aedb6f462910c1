#pragma once

#include <optional>
#include <string>
#include <string_view>

// The string member `name` of the outermost object of a JSON text, its invalid UTF-8 replaced; the
// last one where it appears twice, as script takes it. Nothing when the text is no JSON object or
// its member is no string. The text ends at its first NUL.
std::optional<std::string> StringMember(std::string_view json, std::string_view name);
