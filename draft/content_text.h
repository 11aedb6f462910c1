#pragma once

#include <string>

#include "draft/draft.h"

// The subtitle a `content` holds: the string member `text` of a JSON object text; the text of a
// tagged text, its tags removed and its entities decoded; any other text as it stands; a value
// that is no text in its plain-text form.
std::string CleanText(const ContentValue& content);

// The plain-text form the script engine gives for a `content` (String of it): null and missing
// empty, numbers as script writes them, objects "[object Object]", arrays their elements joined
// by commas. As the window reads it, the text ends before its first NUL character and every
// U+2400 becomes a backslash.
std::string PlainText(const ContentValue& content);

// A number as script's String writes it: the fewest digits that give the number back, in fixed
// notation from 1e-7 up to 1e21 and in exponent form otherwise.
std::string ScriptNumberText(double number);
