#include "platform/script_engine.h"

#include "platform/win/direct_script_host.h"

// The script control where it is installed; otherwise our own host around the JScript engine,
// which every Windows has.
AutomationObject CreateScriptEngine() {
  AutomationObject control = AutomationObject::Create("MSScriptControl.ScriptControl");
  if (!control.IsEmpty()) return control;
  return CreateDirectScriptHost();
}
