/*
 * Converts between the core's UTF-8 and the window's UTF-16; Utf8 asks WideCharToMultiByte for the
 * size first, then converts into a string of exactly that size.
 */
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/code_page.h"

// The core's texts are UTF-8, the window's UTF-16.
inline std::wstring Wide(std::string_view utf8) { return WideFromUtf8(utf8); }

inline std::string Utf8(std::wstring_view wide) {
  // An empty input returns at once, since a length of 0 would make the size call fail.
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}
