#pragma once

#include <string_view>

// The value of a JSON number text as script reads it: the nearest double; beyond the largest
// double, Infinity or -Infinity; nearer to zero than the smallest, 0 (or -0).
double JsonNumber(std::string_view text);
