// The floor of the command line's benchmark: each file read and parsed by RapidJSON and nothing
// more. "sax" hands every value to a handler that ignores it; "dom" builds the document's tree.
#include <rapidjson/document.h>
#include <rapidjson/filereadstream.h>
#include <rapidjson/reader.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 3 || (std::strcmp(argv[1], "sax") != 0 && std::strcmp(argv[1], "dom") != 0)) {
    std::fprintf(stderr, "usage: rapidjson_floor sax|dom FILE...\n");
    return 2;
  }
  const bool dom = std::strcmp(argv[1], "dom") == 0;
  static char buffer[1 << 16];
  for (int i = 2; i < argc; ++i) {
    std::FILE* file = std::fopen(argv[i], "rb");
    if (file == nullptr) return 1;
    rapidjson::FileReadStream stream(file, buffer, sizeof buffer);
    bool ok;
    if (dom) {
      rapidjson::Document document;
      ok = !document.ParseStream(stream).HasParseError();
    } else {
      rapidjson::Reader reader;
      rapidjson::BaseReaderHandler<> ignore;
      ok = !reader.Parse(stream, ignore).IsError();
    }
    std::fclose(file);
    if (!ok) return 1;
  }
  return 0;
}
