#pragma once

#include <string>
#include <vector>

// Runs the command line on its arguments (UTF-8, without the program's name) and gives the exit
// code: 0 when every draft gave its output, 1 when any failed, 2 for a usage error.
int RunCommandLine(const std::vector<std::string>& arguments);
