#include "app/core/extraction_command.h"

#include <cstdint>

#include "app/core/blank_trim.h"
#include "app/core/output_files.h"
#include "json/json_load.h"
#include "platform/number_text.h"

void RunExtraction(JsonDocument& document, Text& resultText, ExtractionView& view) {
  LoadJson(document, view.JsonText());
  const std::int32_t count = document.GetArrayCount("materials.texts");
  // The index stays below `count`, so not even a count of INT32_MAX can overflow it.
  for (std::int32_t index = 0; index < count; ++index) {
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
  const FileHandle file = OpenOutputFile(view.FileName());
  WriteLine(file, TrimBlanks(resultText));
  CloseFile(file);
  view.ShowResult(resultText);
}
