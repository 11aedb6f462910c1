#include "json/json_load.h"

#include "json/json_check.h"

bool LoadJson(JsonDocument& document, const Text& text) {
  static const Text nothing;
  // Both sides are lvalues, so the text is not copied.
  return document.Parse(IsJsonText(text) ? text : nothing, false);
}
