// The plain-text write through the native engine: any bytes stored with SetValue (asObject
// false) read back with GetText as the engine holds them: the original text wherever the code
// page can carry it, up to its first NUL (a text the engine hands back ends there). Nothing else
// in the document changes.
#include "fuzz/fuzz_support.h"
#include "json/json_document.h"
#include "platform/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static JsonDocument document;
  const Text text(InputBytes(data, size));
  document.Clear();

  document.SetValue("v", text, false);
  const Text carried = ToMultiByte(ToWide(text));
  const Text back = document.GetText("v", false);
  Require(back == carried.substr(0, carried.find('\0')), "the text reads back as written", carried,
          back);
  TextArray names;
  document.GetMemberNames(names, "");
  Require(names == TextArray{"v"}, "the write sets one member and nothing else", "v",
          names.empty() ? "" : names.front());
  return 0;
}
