#pragma once

// Internal to platform/ (and its tests): not part of its interface.

#include <string_view>

// Compares a text with an ASCII name, letters without regard to case, as automation names and
// programmatic identifiers are compared.
template <typename Char>
constexpr bool EqualsIgnoringCase(std::basic_string_view<Char> text, std::string_view name) {
  const auto lower = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; };
  if (text.size() != name.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (lower(static_cast<char32_t>(text[i])) != lower(static_cast<unsigned char>(name[i])))
      return false;
  }
  return true;
}
