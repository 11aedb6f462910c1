/*
 * Passes a call by name to the native object's Invoke, then converts the returned value with
 * ChangeType unless kNone asks for nothing.
 */
#include "platform/automation_call.h"
#include "platform/native/automation_value.h"
#include "platform/native/native_unknown.h"

bool CallByName(const AutomationObject& object, const char* name, CallKind kind,
                const WideText& argument, ResultKind kind_wanted, CallResult& result) {
  if (object.IsEmpty()) return false;
  AutomationValue value;
  if (!object.Get()->Invoke(name, kind, argument, value)) return false;
  return kind_wanted == ResultKind::kNone || ChangeType(value, kind_wanted, result);
}
