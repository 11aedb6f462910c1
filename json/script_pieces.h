#pragma once

// Internal to json/ (and its tests): not part of its interface.

#include "platform/text.h"

// Pieces of script text that several document operations build their scripts from.

// Turns every backslash placeholder back into one backslash before a text leaves the engine.
inline constexpr char kRestoreBackslashes[] = ".replace(str_reg, '\\\\')";

// The JSON text of the value `reference` names, its backslashes restored.
inline Text JsonOf(const Text& reference) {
  return "JSON.stringify(" + reference + ")" + kRestoreBackslashes;
}

// The class tag of the value `reference` names, such as "[object Array]".
inline Text TypeTagOf(const Text& reference) {
  return "Object.prototype.toString.call(" + reference + ")";
}
