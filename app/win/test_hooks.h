#pragma once

// Hooks for the window tests. Each program links one definition of them: test_hooks.cpp in
// quillmere_hooked, no_test_hooks.cpp (hooks that do nothing) in quillmere and the window tests.
// In the hooked program the environment variable QUILL_TEST_HOOK chooses a fatal path:
// "refuse-window" makes the main window's creation fail and leaves a quit message waiting, as
// Windows does then; "exhaust-memory" asks for more memory than a 32-bit process can have.
// QUILL_TEST_EXIT_MARK names a file to which each run of the exit routine appends one byte.
// QUILL_TEST_CURSOR_MARK names a file to which each call of HookRecordsCursor appends the name of
// the cursor shown at that moment ("wait", "arrow", "ibeam" or "other") and a line feed.
bool HookRefusesWindow();
void HookExhaustsMemory();
void HookMarksExitRoutine();
void HookRecordsCursor();
