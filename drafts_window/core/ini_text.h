#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reading INI-style texts (the editor's globalSetting, our drafts.ini): `[Section]` lines and
// `key=value` lines; `;` and `#` start comment lines; section and key names ignore ASCII case;
// a value in double quotes loses them. A UTF-8 byte-order mark is skipped and a UTF-16 text is
// read as such. Values are UTF-8.

// The key-value pairs of a section, in file order (a section may appear more than once).
std::vector<std::pair<std::string, std::string>> IniSection(std::string_view text,
                                                            std::string_view section);

// The last value of a key in a section.
std::optional<std::string> IniValue(std::string_view text, std::string_view section,
                                    std::string_view key);
