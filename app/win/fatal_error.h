#pragma once

// Shows the fatal-error message box and ends the process with exit code -1 at once: no exit
// routine, no OLE shutdown. Allocates nothing of its own, so it serves when memory has run out.
[[noreturn]] void FatalError(const wchar_t* message) noexcept;
