// Linked into the native dead-document run only: with no memory to start in, no script engine
// instance can be created, as in a Wine prefix without the script control.
#include "platform/native/script_control.h"

namespace {
const auto kNoMemory = SetScriptMemoryLimit(0);
}
