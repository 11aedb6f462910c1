#pragma once

// Internal to json/ (and its tests): not part of its interface.

// The script every new engine instance receives first (json/prelude.js, embedded by the build).
extern const char kPrelude[];
