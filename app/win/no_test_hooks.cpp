// The product's test hooks: none of them does anything.
#include "app/win/test_hooks.h"

bool HookRefusesWindow() { return false; }
void HookExhaustsMemory() {}
void HookMarksExitRoutine() {}
void HookRecordsCursor() {}
