#pragma once

#include <string_view>

// Whether a text that does not start like JSON looks like what the editor's encryption writes:
// mostly base64 letters (A-Z, a-z, 0-9, +, /, =, and the URL-safe - and _) and line breaks. The
// start of the text is enough to tell.
bool LooksEncrypted(std::string_view start);
