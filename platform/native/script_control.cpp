#include "platform/native/script_control.h"

#include <mujs.h>

#include <csetjmp>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/automation_call.h"
#include "platform/native/ascii_case.h"
#include "platform/native/automation_value.h"
#include "platform/native/script_text.h"

// MuJS's js_try for C++: setjmp must run in the frame that catches, so this stays a macro.
#define SCRIPT_TRY(J) setjmp(*static_cast<jmp_buf*>(js_savetry(J)))

namespace {

// Room for the largest drafts: the engine takes 20 to 25 times a document's size.
std::size_t memoryLimit = std::size_t{4} << 30;

// The engine's memory, counted against its limit. Every block carries its size in front.
struct MemoryBudget {
  std::size_t limit;
  std::size_t used = 0;
};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(void* context, void* pointer, int size) {
  auto& budget = *static_cast<MemoryBudget*>(context);
  char* block = pointer ? static_cast<char*>(pointer) - kHeader : nullptr;
  std::size_t old = 0;
  if (block) std::memcpy(&old, block, sizeof old);
  if (size == 0) {
    budget.used -= old;
    std::free(block);
    return nullptr;
  }
  if (size < 0) return nullptr;  // a size that overflowed: the block stays as it was
  const auto wanted = static_cast<std::size_t>(size);
  if (budget.used - old + wanted > budget.limit) return nullptr;
  char* grown = static_cast<char*>(std::realloc(block, kHeader + wanted));
  if (!grown) return nullptr;
  budget.used = budget.used - old + wanted;
  std::memcpy(grown, &wanted, sizeof wanted);
  return grown + kHeader;
}

void IgnoreReport(js_State*, const char*) {}

// Replaces the object at `index` by its default value, the primitive that valueOf or toString
// gives (toString first for dates). False, with the stack as before, when there is none.
bool ToDefaultValue(js_State* J, int index) {
  if (SCRIPT_TRY(J)) {
    js_pop(J, 1);
    return false;
  }
  const bool date = js_isdateobject(J, index);
  const char* const order[] = {date ? "toString" : "valueOf", date ? "valueOf" : "toString"};
  for (const char* method : order) {
    js_getproperty(J, index, method);
    if (js_iscallable(J, -1)) {
      js_copy(J, index);
      js_call(J, 0);
      if (js_isprimitive(J, -1)) {
        js_endtry(J);
        js_replace(J, index);
        return true;
      }
    }
    js_pop(J, 1);
  }
  js_endtry(J);
  return false;
}

// Reads the value on top of the stack, leaving the stack as it was.
AutomationValue ReadValue(js_State* J) {
  using Kind = AutomationValue::Kind;
  AutomationValue value;
  switch (js_type(J, -1)) {
    case JS_ISUNDEFINED:
      break;
    case JS_ISNULL:
      value.kind = Kind::kNull;
      break;
    case JS_ISBOOLEAN:
      value.kind = Kind::kBoolean;
      value.boolean = js_toboolean(J, -1);
      break;
    case JS_ISNUMBER:
      value = AutomationValue::FromNumber(js_tonumber(J, -1));
      break;
    case JS_ISSTRING:
      value.kind = Kind::kString;
      value.string = FromScriptText(js_tostring(J, -1));
      break;
    default:
      value.kind = Kind::kObject;
      js_copy(J, -1);
      if (ToDefaultValue(J, js_gettop(J) - 1)) {
        value.defaultValue = std::make_unique<AutomationValue>(ReadValue(J));
      }
      js_pop(J, 1);
  }
  return value;
}

// What the prelude expects of the engine: no JSON object and no Date.prototype.toJSON of its own.
bool RemoveBuiltInJson(js_State* J) {
  if (SCRIPT_TRY(J)) {
    js_pop(J, 1);
    return false;
  }
  js_delglobal(J, "JSON");
  js_getglobal(J, "Date");
  js_getproperty(J, -1, "prototype");
  js_delproperty(J, -1, "toJSON");
  js_pop(J, 2);
  js_endtry(J);
  return true;
}

class ScriptControl final : public NativeUnknown {
 public:
  ScriptControl() : budget_{memoryLimit} {}
  ScriptControl(const ScriptControl&) = delete;
  ScriptControl& operator=(const ScriptControl&) = delete;
  ~ScriptControl() {
    if (state_) js_freestate(state_);
  }

  bool Start() {
    state_ = js_newstate(Allocate, &budget_, 0);
    if (!state_) return false;
    js_setreport(state_, IgnoreReport);
    return RemoveBuiltInJson(state_);
  }

  unsigned long AddRef() noexcept override { return ++references_; }
  unsigned long Release() noexcept override {
    const unsigned long left = --references_;
    if (left == 0) delete this;
    return left;
  }

  bool Invoke(std::string_view name, CallKind kind, std::u16string_view argument,
              AutomationValue& result) noexcept override {
    if (EqualsIgnoringCase(name, "Language")) {
      return kind == CallKind::kPropertyPut && SetLanguage(argument);
    }
    if (kind != CallKind::kMethod || !language_) return false;
    if (EqualsIgnoringCase(name, "AddCode")) {
      AutomationValue ignored;
      return Run(argument, ignored);
    }
    if (EqualsIgnoringCase(name, "Eval")) return Run(argument, result);
    return false;
  }

 private:
  bool SetLanguage(std::u16string_view language) {
    language_ =
        EqualsIgnoringCase(language, "JavaScript") || EqualsIgnoringCase(language, "JScript");
    return language_;
  }

  // Runs a script text in the global scope; its completion value goes to `result`.
  bool Run(std::u16string_view script, AutomationValue& result) {
    js_State* J = state_;
    const std::string source = ToScriptText(script);
    bool done = js_ploadstring(J, "[script]", source.c_str()) == 0;
    if (done) {
      js_pushundefined(J);
      done = js_pcall(J, 0) == 0;
    }
    if (done) result = ReadValue(J);
    js_pop(J, 1);
    return done;
  }

  unsigned long references_ = 1;
  MemoryBudget budget_;
  js_State* state_ = nullptr;
  bool language_ = false;
};

}  // namespace

NativeUnknown* CreateScriptControl() noexcept {
  auto* control = new (std::nothrow) ScriptControl;
  if (!control) return nullptr;
  if (!control->Start()) {
    control->Release();
    return nullptr;
  }
  return control;
}

std::size_t SetScriptMemoryLimit(std::size_t bytes) noexcept {
  const std::size_t old = memoryLimit;
  memoryLimit = bytes;
  return old;
}

namespace {

// Compiles `source` in parentheses, as one expression, onto the stack; false, with nothing
// pushed, when that fails too. The line break keeps a closing line comment from hiding the
// parenthesis.
bool LoadAsExpression(js_State* J, const char* source) noexcept {
  try {
    const std::string expression = std::string("(") + source + "\n)";
    if (js_ploadstring(J, "(eval)", expression.c_str()) == 0) return true;
    js_pop(J, 1);
  } catch (const std::bad_alloc&) {
  }
  return false;
}

}  // namespace

// The script's eval as the control's engine has it: a text that does not compile as a program,
// such as an object literal that opens with a quoted name, is read once more as an expression.
// MuJS compiles every call of the name eval into a call of this library function, which it
// reaches through its exported symbol, so this definition takes the library's place. Eval code
// runs in the global scope and not strict, as the control's ES3 engine runs it.
// No object with a destructor may live in this frame: the engine throws by longjmp.
extern "C" void js_eval(js_State* J) {
  if (!js_isstring(J, -1)) return;  // any other value is its own result
  const char* source = js_tostring(J, -1);
  if (js_ploadstring(J, "(eval)", source) != 0) {
    if (!LoadAsExpression(J, source)) js_throw(J);  // the program's own error
    js_rot2pop1(J);                                 // drop that error
  }
  js_rot2pop1(J);  // drop the text
  js_copy(J, 0);   // the caller's this
  js_call(J, 0);
}
