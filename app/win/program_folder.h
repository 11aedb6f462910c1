#pragma once

#include <optional>
#include <string_view>

#include "platform/text.h"

// The folder part of a program file's full path: everything before its last backslash, stepping
// over double-byte characters (whose second byte may be a backslash). A drive root keeps its
// backslash, since "C:" alone names the drive's current directory. Nothing without a backslash.
std::optional<Text> ProgramFolder(std::string_view programPath);

// Makes the folder that holds the program file the current directory; failure leaves it as it was.
void EnterProgramFolder();
