#include "app/core/extraction_command.h"

#include <cstdint>

#include "app/core/blank_trim.h"
#include "app/core/output_files.h"
#include "json/json_load.h"
#include "platform/number_text.h"

Text RunExtraction(JsonDocument& document, Text& resultText, Text json, Text fileName) {
  LoadJson(document, json);
  const std::int32_t count = document.GetArrayCount("materials.texts");
  // The index stays below `count`, so not even a count of INT32_MAX can overflow it.
  for (std::int32_t index = 0; index < count; ++index) {
    // The index goes through the double conversion, as it always has: whole numbers come out
    // as plain digits ("10"), so the path is the same as with an integer conversion.
    const Text path = "materials.texts[" + DoubleToText(index) + "].content";
    const Text content = document.GetText(path, false);
    // A line break goes in only between two pieces; appends are amortised, so a click costs
    // the same however much earlier clicks collected.
    if (resultText.empty()) {
      resultText = content;
    } else {
      resultText += "\r\n";
      resultText += content;
    }
  }
  const FileHandle file = OpenOutputFile(fileName);
  WriteLine(file, TrimBlanks(resultText));
  CloseFile(file);
  return resultText;
}
