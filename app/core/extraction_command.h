#pragma once

#include "json/json_document.h"
#include "platform/text.h"

// The button's command: loads `json` (the left box) into `document`, appends the `content` of
// every element of "materials.texts" to `resultText` as lines of their own, writes the trimmed
// `resultText` as one line to the file `fileName` (the file-name box), and returns the untrimmed
// `resultText`, which the right box shows. `resultText` belongs to the caller and is never reset
// between runs. A text that is not JSON is never handed to the engine: it loads as the empty
// text. No message is ever shown; failures only change what reaches the file and the box.
Text RunExtraction(JsonDocument& document, Text& resultText, Text json, Text fileName);
