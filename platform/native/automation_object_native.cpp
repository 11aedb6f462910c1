#include "platform/automation_object.h"
#include "platform/native/script_control.h"

namespace {

// Programmatic identifiers are looked up without regard to case, as in the registry.
bool IsScriptControlId(const Text& programId) {
  constexpr std::string_view kId = "MSScriptControl.ScriptControl";
  if (programId.size() != kId.size()) return false;
  for (std::size_t i = 0; i < kId.size(); ++i) {
    if ((programId[i] | 0x20) != (kId[i] | 0x20)) return false;
  }
  return true;
}

}  // namespace

AutomationObject AutomationObject::Adopt(AutomationUnknown* object) noexcept {
  AutomationObject handle;
  handle.object_ = object;
  return handle;
}

AutomationObject AutomationObject::Create(const Text& programId) {
  if (!IsScriptControlId(programId)) return {};
  return Adopt(CreateScriptControl());
}

AutomationObject::AutomationObject(const AutomationObject& other) noexcept
    : object_(other.object_) {
  if (object_) object_->AddRef();
}

void AutomationObject::Clear() noexcept {
  if (object_) std::exchange(object_, nullptr)->Release();
}
