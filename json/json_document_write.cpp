// Write operations: each builds one script statement from the resolved path and sends it. The
// result is the statement's value as a truth value, not whether the write took place.
#include "json/json_document.h"
#include "json/script_pieces.h"
#include "json/script_quote.h"
#include "platform/engine_calls.h"
#include "platform/number_text.h"

namespace {

// An array member as script text: the caller's script, or the caller's text as a string literal.
Text MemberScript(const Text& value, bool asScript) {
  return asScript ? value : QuoteForScript(value);
}

}  // namespace

bool JsonDocument::SetValue(const Text& path, const Text& value, bool asObject) {
  Text target = path;
  const bool present = ResolvePath(target);
  if (!asObject) {
    // Backslashes are stored as the placeholder character; text reads turn them back.
    return EvalTruth(engine,
                     target + " = " + QuoteForScript(value) + ".replace(/\\\\/g, str_Code)");
  }
  // An empty script value stands for an empty object, both to merge and to store.
  const Text script = value.empty() ? Text("{}") : value;
  const Text tag = EvalText(engine, TypeTagOf(target));
  if (present && tag == "[object Object]")
    return EvalTruth(engine, target + " = get__extend(" + target + ", " + script + ")");
  return EvalTruth(engine, target + " = eval(" + script + ")");
}

bool JsonDocument::SetExpression(const Text& path, const Text& expression) {
  const Text target = Resolved(path);
  return EvalTruth(engine, target + " = eval(" + expression + ")");
}

bool JsonDocument::AddArrayMember(const Text& value, const Text& path, bool asScript,
                                  bool atFront) {
  const Text target = Resolved(path);
  return EvalTruth(engine, "if (" + TypeTagOf(target) + " != '[object Array]') { " + target +
                               " = new Array() } " + target + (atFront ? ".unshift(" : ".push(") +
                               MemberScript(value, asScript) + ")");
}

bool JsonDocument::SetArrayMember(std::int32_t index, const Text& path, const Text& value,
                                  bool asScript) {
  const Text target = Resolved(path);
  return EvalTruth(engine,
                   target + "[" + IntToText(index) + "] = " + MemberScript(value, asScript));
}

bool JsonDocument::RemoveArrayMember(std::int32_t index, const Text& path) {
  const Text target = Resolved(path);
  return EvalTruth(engine, target + ".splice(" + IntToText(index) + ", 1)");
}

bool JsonDocument::Delete(const Text& path) {
  return EvalTruth(engine, "delete " + Resolved(path));
}

bool JsonDocument::SetNumber(const Text& path, double value) {
  const Text target = Resolved(path);
  return EvalTruth(engine, target + " = " + DoubleToText(value));
}
