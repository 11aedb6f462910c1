#include "platform/automation_object.h"
#include "platform/native/ascii_case.h"
#include "platform/native/script_control.h"

AutomationObject AutomationObject::Adopt(AutomationUnknown* object) noexcept {
  AutomationObject handle;
  handle.object_ = object;
  return handle;
}

AutomationObject AutomationObject::Create(const Text& programId) {
  // Programmatic identifiers are looked up without regard to case, as in the registry.
  if (!EqualsIgnoringCase<char>(programId, "MSScriptControl.ScriptControl")) return {};
  return Adopt(CreateScriptControl());
}

AutomationObject::AutomationObject(const AutomationObject& other) noexcept
    : object_(other.object_) {
  if (object_) object_->AddRef();
}

void AutomationObject::Clear() noexcept {
  if (object_) std::exchange(object_, nullptr)->Release();
}
