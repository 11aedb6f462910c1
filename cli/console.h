#pragma once

#include <string_view>

// Standard output and standard error carry bytes as they are given; a Windows console, whatever
// its code page, is written in UTF-16 instead, so that every character shows.
void UseBinaryStandardStreams();

// Writes `bytes` to standard output, or `utf8` (the same text) to a console.
bool WriteStandardOutput(std::string_view bytes, std::string_view utf8);

// One line of UTF-8 on standard error.
void WriteErrorLine(std::string_view utf8);

bool StandardErrorIsTerminal();
