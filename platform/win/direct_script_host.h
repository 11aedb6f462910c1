#pragma once

// Internal to platform/ (and its tests): not part of its interface.

#include "platform/automation_object.h"

// Creates our own host around the system's JScript engine. It answers the same automation calls
// as the script control: property "Language" (put) and methods "AddCode" and "Eval", each with
// one text, in one global scope per instance; a script error makes the call fail. Empty when the
// engine cannot be created or started.
AutomationObject CreateDirectScriptHost();
