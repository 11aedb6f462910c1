#include "platform/script_engine.h"

// The native engine answers to the script control's identifier.
AutomationObject CreateScriptEngine() {
  return AutomationObject::Create("MSScriptControl.ScriptControl");
}
