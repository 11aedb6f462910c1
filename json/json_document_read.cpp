// The read operations: each copies and resolves the path, sends its script texts and converts the
// answer. None changes a value of the document or the caller's path.
#include <string_view>
#include <utility>

#include "json/json_document.h"
#include "json/json_load.h"
#include "json/script_pieces.h"
#include "json/split_text.h"
#include "platform/engine_calls.h"
#include "platform/number_text.h"

namespace {

// A new document holding a copy of the value at `path` + `member` of `source`, made by writing
// the value as JSON text and evaluating that text in an engine instance of its own, created
// before the path is looked at. Placeholders travel as the escape \u2400, so the copy holds them
// as the source does: a bare backslash would start an escape of its own in the JSON text and
// change or lose the value. A string member is loaded only when its content is JSON in turn.
std::unique_ptr<JsonDocument> CopyOfValue(JsonDocument& source, const Text& path,
                                          const Text& member) {
  auto fresh = std::make_unique<JsonDocument>();
  Text resolved = path;
  source.ResolvePath(resolved);
  const Text json = EvalText(source.GetEngine(), "JSON.stringify(" + resolved + member +
                                                     ").replace(str_reg, '\\\\u2400')");
  LoadJson(*fresh, json);
  // The caller gets a copy sharing the fresh document's engine, which outlives the fresh one.
  return fresh->Copy();
}

// An array index as the script reads it: "[" digits "]", not bounds-checked.
Text Subscript(std::int32_t index) {
  // Appended in turn: GCC 12 at -O2 warns, wrongly, of overlap in a literal + a temporary string.
  Text subscript = "[";
  subscript += IntToText(index);
  subscript += ']';
  return subscript;
}

// Puts a new list in the caller's variable and answers its length.
std::int32_t Replace(TextArray& list, TextArray parts) {
  list = std::move(parts);
  return static_cast<std::int32_t>(list.size());
}

}  // namespace

bool JsonDocument::Exists(const Text& path) {
  Text resolved = path;
  return ResolvePath(resolved);
}

std::int32_t JsonDocument::GetType(const Text& path) {
  const Text resolved = Resolved(path);
  if (EvalTruth(engine, resolved + " == null")) return 0;
  const Text tag = EvalText(engine, TypeTagOf(resolved));
  if (tag == "[object Boolean]") return 1;
  if (tag == "[object Number]") return 2;
  if (tag == "[object Object]") return 4;
  if (tag == "[object Array]") return 5;
  if (tag == "[object String]") return 6;
  return -1;
}

Text JsonDocument::GetText(const Text& path, bool asJson) {
  const Text resolved = Resolved(path);
  if (asJson) return EvalText(engine, JsonOf(resolved));
  return EvalText(engine, resolved + ".toString()" + kRestoreBackslashes);
}

std::int32_t JsonDocument::GetMemberNames(TextArray& names, const Text& path) {
  const Text answer = EvalText(engine, "get__name_All(" + Resolved(path) + ")");
  return Replace(names, SplitText(answer, kNameSeparator));
}

std::int32_t JsonDocument::GetArrayCount(const Text& path) {
  return DoubleToInt(EvalNumber(engine, "get__count(" + Resolved(path) + ")"));
}

std::unique_ptr<JsonDocument> JsonDocument::GetObject(const Text& path) {
  return CopyOfValue(*this, path, "");
}

std::unique_ptr<JsonDocument> JsonDocument::GetArrayMemberObject(std::int32_t index,
                                                                 const Text& path) {
  return CopyOfValue(*this, path, Subscript(index));
}

Text JsonDocument::GetArrayMemberText(std::int32_t index, const Text& path, bool asJson) {
  const Text member = Resolved(path) + Subscript(index);
  // Without ".toString()": only a string member has a replace operation.
  return EvalText(engine, asJson ? JsonOf(member) : member + kRestoreBackslashes);
}

double JsonDocument::GetNumber(const Text& path) { return EvalNumber(engine, Resolved(path)); }

Text JsonDocument::GetJsonText(const Text& path) {
  return EvalText(engine, JsonOf(Resolved(path)));
}

std::int32_t JsonDocument::GetAllValues(TextArray& values, const Text& path, bool recursive) {
  const Text resolved = Resolved(path);
  EvalVoid(engine, "var str_all = new Array()");
  EvalVoid(engine, "get__nodeValue(" + resolved + (recursive ? ", true)" : ", false)"));
  const Text answer = EvalText(engine, "str_all.join('" + Text(kValueSeparator) + "')");
  return Replace(values, SplitText(answer, kValueSeparator));
}
