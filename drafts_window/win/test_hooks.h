#pragma once

#include <functional>

// Hooks for the window tests. quillmere-drafts links no_test_hooks.cpp, where they do nothing;
// quillmere-drafts_hooked links test_hooks.cpp, where the environment variable QUILL_TEST_HOOK
// chooses them: "slow-reader" makes every read of a draft by the workers wait a second first
// (less when the work is cancelled), to show that the window keeps answering.
void HookSlowsReading(const std::function<bool()>& cancelled);
