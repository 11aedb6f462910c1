#pragma once

#include "app/core/extraction_view.h"
#include "json/json_document.h"
#include "platform/text.h"

// The button's command: loads the JSON text of the left box into `document`, appends the
// `content` of every element of "materials.texts" to `resultText` as lines of their own, writes
// the trimmed `resultText` as one line to the file named in the file-name box, and shows the
// untrimmed `resultText` in the right box. `resultText` is never reset between runs. A text
// that is not JSON is never handed to the engine: it loads as the empty text. No message is
// ever shown; failures only change what reaches the file and the box.
void RunExtraction(JsonDocument& document, Text& resultText, ExtractionView& view);
