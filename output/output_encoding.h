#pragma once

#include <string>
#include <string_view>

#include "output/conversion_options.h"

// The bytes of a UTF-8 output text in the chosen encoding. UTF-8 is the default, except for txt
// on Windows, which is written in the system code page as the window writes it. A CSV file in
// UTF-8 starts with a byte-order mark, so that spreadsheet programs read it as UTF-8. Characters
// that GBK lacks become "?", one for each UTF-16 unit, as the system's conversion gives them.
std::string EncodeOutput(std::string utf8, OutputFormat format, OutputEncoding encoding);
