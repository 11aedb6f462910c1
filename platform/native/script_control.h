#pragma once

// Internal to platform/ (and its tests): not part of its interface.

#include <cstddef>

#include "platform/native/native_unknown.h"

// Creates a script engine instance that answers like the script control: property "Language",
// methods "AddCode" and "Eval", one global scope of its own. Holds one reference; nullptr when
// the engine cannot start.
NativeUnknown* CreateScriptControl() noexcept;

// The memory, in bytes, that one instance created from now on may take; a script that needs more
// fails its call. Tests lower it to exhaust it quickly.
std::size_t SetScriptMemoryLimit(std::size_t bytes) noexcept;
