// The output file's trim against its rule, for any bytes.
#include "app/core/blank_trim.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/reference_trim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = InputBytes(data, size);
  const Text trimmed = TrimBlanks(text);
  Require(trimmed == ReferenceTrim(text), "the trim follows its rule", ReferenceTrim(text),
          trimmed);
  return 0;
}
