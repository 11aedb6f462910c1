#pragma once

#include "json/json_document.h"
#include "platform/text.h"

// Loads `text` into `document` with Parse, `direct` false, when it is a JSON text; anything else
// loads as the empty text, which leaves the root null. Loading evaluates the text as script, and
// the content of a string standing alone as well: this is the one way in for text that a user or
// a document supplies.
bool LoadJson(JsonDocument& document, const Text& text);
