/*
 * Prints which property broke, then the expected and actual texts as their byte counts and hex
 * bytes on stderr, and aborts so libFuzzer keeps the input.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

namespace {

void PrintBytes(const char* label, std::string_view bytes) {
  std::fprintf(stderr, "%s (%zu bytes):", label, bytes.size());
  for (const char byte : bytes) std::fprintf(stderr, " %02X", static_cast<unsigned char>(byte));
  std::fprintf(stderr, "\n");
}

}  // namespace

void Broken(const char* what, std::string_view expected, std::string_view actual) {
  std::fprintf(stderr, "\nProperty broken: %s\n", what);
  PrintBytes("expected", expected);
  PrintBytes("actual  ", actual);
  std::abort();
}
