#pragma once

#include <string>
#include <system_error>

// The system's own words for an error as one line of UTF-8: "permission denied". On Windows the
// system's message is taken in UTF-16, whatever the code page; its line break and final full stop
// are dropped, and a first capital before a small letter is made small, so that it reads inside
// a sentence of ours.
std::string SystemErrorText(const std::error_code& error);

// The error of the last system call that failed: errno natively, GetLastError() on Windows.
std::error_code LastSystemError();
