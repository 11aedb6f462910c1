// The button's command end to end on the native engine, two clicks per input. The input up to
// its first 0x1F byte is the left box of the first click and the rest that of the second (the
// whole input twice when it holds none; no JSON text holds that byte). Every click must:
// - hand the engine the left box's text only when it is JSON by the reference reader;
// - show in the right box every line collected so far, each line as the reference reader reads
//   the element's `content` and the script writes it as text;
// - write the file as the trimmed lines and 0x0D 0x0A.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/core/extraction_command.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/reference_json.h"
#include "fuzz/reference_trim.h"
#include "platform/code_page.h"
#include "platform/engine_calls.h"
#include "tests/support/read_file.h"

namespace {

using Kind = JsonValue::Kind;

std::filesystem::path& OutputFile() {
  static std::filesystem::path file;
  return file;
}

void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(OutputFile().parent_path(), ignored);
}

// Expected box text: bytes, except where the engine writes a number, whose digits may take any
// form that reads back as the same double.
struct Piece {
  std::string bytes;
  std::optional<double> number;
};
using Pieces = std::vector<Piece>;

void AppendBytes(Pieces& pieces, std::string_view bytes) {
  if (pieces.empty() || pieces.back().number) pieces.emplace_back();
  pieces.back().bytes += bytes;
}

bool IsEmpty(const Pieces& pieces) {
  for (const Piece& piece : pieces)
    if (piece.number || !piece.bytes.empty()) return false;
  return true;
}

// A string as the text read hands it back: backslash placeholders restored, in the code page.
std::string TextOfString(std::u16string text) {
  for (char16_t& c : text)
    if (c == u'\u2400') c = u'\\';
  return ToMultiByte(text);
}

// The script's text form of a value (its toString), as the text read hands it back.
void AppendScriptText(Pieces& pieces, const JsonValue& value) {
  switch (value.kind) {
    case Kind::kNull:
      return;  // no text of its own (an array writes it as nothing)
    case Kind::kFalse:
      return AppendBytes(pieces, "false");
    case Kind::kTrue:
      return AppendBytes(pieces, "true");
    case Kind::kNumber:
      pieces.push_back({{}, std::strtod(ToMultiByte(value.text).c_str(), nullptr)});
      return;
    case Kind::kString:
      return AppendBytes(pieces, TextOfString(value.text));
    case Kind::kObject:
      return AppendBytes(pieces, "[object Object]");
    case Kind::kArray:
      for (std::size_t i = 0; i < value.items.size(); ++i) {
        if (i > 0) AppendBytes(pieces, ",");
        AppendScriptText(pieces, value.items[i]);
      }
      return;
  }
}

// The engine hands a text back up to its first NUL character.
void EndAtNul(Pieces& pieces) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::size_t nul = pieces[i].bytes.find('\0');
    if (nul == std::string::npos) continue;
    pieces[i].bytes.resize(nul);
    pieces.resize(i + 1);
    return;
  }
}

// A member as the script finds it: the last of that name.
const JsonValue* Member(const JsonValue& object, std::u16string_view name) {
  if (object.kind != Kind::kObject) return nullptr;
  for (std::size_t i = object.names.size(); i-- > 0;)
    if (object.names[i] == name) return &object.items[i];
  return nullptr;
}

// What loading makes of an accepted text: its value, or for a string, the value of evaluating
// the string's content.
std::optional<JsonValue> Loaded(const std::u16string& text) {
  std::optional<JsonValue> value = ReadJson(text);
  if (value && value->kind == Kind::kString) return ReadJson(value->text);
  return value;
}

// The `content` of every element of "materials.texts", in the script's text form.
std::vector<Pieces> ContentLines(const JsonValue& root) {
  std::vector<Pieces> lines;
  const JsonValue* materials = Member(root, u"materials");
  const JsonValue* texts = materials ? Member(*materials, u"texts") : nullptr;
  if (!texts || texts->kind != Kind::kArray) return lines;
  for (const JsonValue& element : texts->items) {
    Pieces& line = lines.emplace_back();
    if (const JsonValue* content = Member(element, u"content")) AppendScriptText(line, *content);
    EndAtNul(line);
  }
  return lines;
}

// Whether `actual` is the expected box text, numbers read back as doubles.
bool Matches(const Pieces& pieces, std::string_view actual) {
  std::size_t pos = 0;
  for (const Piece& piece : pieces) {
    if (!piece.number) {
      if (actual.substr(pos, piece.bytes.size()) != piece.bytes) return false;
      pos += piece.bytes.size();
      continue;
    }
    std::size_t end = pos;
    if (end < actual.size() && actual[end] == '-') ++end;
    if (actual.substr(end, 8) == "Infinity")
      end += 8;
    else
      while (end < actual.size() &&
             std::string_view("0123456789.eE+-").find(actual[end]) != std::string_view::npos)
        ++end;
    const std::string number(actual.substr(pos, end - pos));
    char* stop = nullptr;
    const double read = std::strtod(number.c_str(), &stop);
    if (number.empty() || *stop != '\0' || read != *piece.number) return false;
    pos = end;
  }
  return pos == actual.size();
}

std::string Shown(const Pieces& pieces) {
  std::string text;
  for (const Piece& piece : pieces)
    text += piece.number ? "<" + std::to_string(*piece.number) + ">" : piece.bytes;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char scratch[] = "/tmp/quill-fuzz-XXXXXX";
  if (!mkdtemp(scratch)) std::abort();
  OutputFile() = std::filesystem::path(scratch) / "out.txt";
  std::atexit(RemoveScratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = InputBytes(data, size);
  const std::size_t split = input.find('\x1F');
  const std::string_view boxes[] = {
      input.substr(0, split), split == std::string_view::npos ? input : input.substr(split + 1)};

  std::vector<Text> scripts;
  SetScriptListener([&](const Text& script) { scripts.push_back(script); });
  static JsonDocument document;  // every click loads into a fresh engine instance
  Text resultText;
  Pieces expected;
  for (const std::string_view box : boxes) {
    scripts.clear();
    const Text shown = RunExtraction(document, resultText, Text(box), OutputFile().string());

    const std::u16string wide = ToWide(box);
    const bool accepted = IsJsonByReference(wide);
    const Text load = "var da = eval(" + Text(accepted ? box : "") + ")";
    for (const Text& script : scripts) {
      if (script.starts_with("var da = eval("))
        Require(script == load, "the engine loads the box's text exactly when it is JSON", load,
                script);
    }
    if (accepted) {
      const std::optional<JsonValue> root = Loaded(wide);
      for (const Pieces& line : root ? ContentLines(*root) : std::vector<Pieces>()) {
        if (!IsEmpty(expected)) AppendBytes(expected, "\r\n");
        expected.insert(expected.end(), line.begin(), line.end());
      }
    }
    Require(shown == resultText, "the right box shows every line collected", resultText, shown);
    Require(Matches(expected, shown), "the lines are the contents the reference reads",
            Shown(expected), shown);
    Require(ReadFileBytes(OutputFile()) == ReferenceTrim(shown) + "\r\n",
            "the file holds the trimmed lines and a line break", ReferenceTrim(shown) + "\r\n",
            ReadFileBytes(OutputFile()));
  }
  SetScriptListener(nullptr);
  return 0;
}
