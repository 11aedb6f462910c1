#include "platform/script_engine.h"

// The native build's engine is its stand-in for the script control.
AutomationObject CreateScriptEngine() {
  return AutomationObject::Create("MSScriptControl.ScriptControl");
}
