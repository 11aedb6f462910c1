// The button's JSON check, differential against the reference reader for every input: both read
// the text as the script engine does, in UTF-16 converted from the system code page.
#include "json/json_check.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/reference_json.h"
#include "platform/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = InputBytes(data, size);
  const bool expected = IsJsonByReference(ToWide(text));
  const bool judged = IsJsonText(text);
  Require(judged == expected, "the check accepts exactly the JSON texts",
          expected ? "accepted" : "refused", judged ? "accepted" : "refused");
  return 0;
}
