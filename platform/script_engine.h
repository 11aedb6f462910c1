#pragma once

#include "platform/automation_object.h"

// Creates a new script engine instance that answers property "Language" and methods "AddCode"
// and "Eval"; empty when no engine can be created.
AutomationObject CreateScriptEngine();
