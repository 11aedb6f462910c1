/*
 * Storage for the document pointer and collected lines globals.h declares.
 */
#include "app/win/globals.h"

std::unique_ptr<JsonDocument> gDocument;
Text gResultText;
