#pragma once

#include <string_view>

// Standard output and standard error carry bytes as they are given; a Windows console, whatever
// its code page, is written in UTF-16 instead, so that every character shows.
void UseBinaryStandardStreams();

// Whether standard output is a Windows console, which takes text, not bytes.
bool StandardOutputIsConsole();

// Writes UTF-8 text to the console of standard output.
bool WriteToConsole(std::string_view utf8);

// Writes bytes to standard output.
bool WriteStandardOutput(std::string_view bytes);

// One line of UTF-8 on standard error.
void WriteErrorLine(std::string_view utf8);

bool StandardErrorIsTerminal();
