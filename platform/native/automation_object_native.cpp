#include "platform/automation_object.h"
#include "platform/native/ascii_case.h"
#include "platform/native/native_unknown.h"
#include "platform/native/script_control.h"

AutomationObject AutomationObject::Create(const Text& programId) {
  // Programmatic identifiers are looked up without regard to case, as in the registry.
  if (!EqualsIgnoringCase<char>(programId, "MSScriptControl.ScriptControl")) return {};
  return Adopt(CreateScriptControl());
}

void AddReference(AutomationUnknown* object) noexcept { object->AddRef(); }
void ReleaseReference(AutomationUnknown* object) noexcept { object->Release(); }
