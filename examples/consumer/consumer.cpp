// Loads a JSON text, reads a value and sets one.
#include <cstdio>

#include "json/json_document.h"

int main() {
  JsonDocument document;
  document.Parse(R"({"title": "Draft", "texts": [{"content": "Hello"}]})", false);
  const Text content = document.GetText("texts[0].content", false);
  document.SetValue("title", content + ", world", false);
  std::printf("%s\n", document.GetText("title", false).c_str());
  return content == "Hello" && document.GetText("title", false) == "Hello, world" ? 0 : 1;
}
