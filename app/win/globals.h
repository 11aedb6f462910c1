#pragma once

#include <memory>

#include "json/json_document.h"
#include "platform/text.h"

// The one document that the extraction command loads and queries, and the lines extracted so
// far (never reset while the program runs). Both live from start-up until the exit routine.
extern std::unique_ptr<JsonDocument> gDocument;
extern Text gResultText;
