#pragma once

#include <cstdint>
#include <string_view>

// A property that does not hold ends the run: libFuzzer keeps the input that broke it.
// `what` names the property; the texts (shown in hex) are the ones it compared.
[[noreturn]] void Broken(const char* what, std::string_view expected = {},
                         std::string_view actual = {});

inline void Require(bool holds, const char* what, std::string_view expected = {},
                    std::string_view actual = {}) {
  if (!holds) Broken(what, expected, actual);
}

// The fuzzer's input as bytes.
inline std::string_view InputBytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
