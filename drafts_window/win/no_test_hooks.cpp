/*
 * Does nothing, so reads in this build never wait.
 */
#include "drafts_window/win/test_hooks.h"

void HookSlowsReading(const std::function<bool()>&) {}
