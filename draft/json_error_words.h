#pragma once

#include <rapidjson/error/error.h>

#include <string_view>

// What went wrong in a JSON text, in plain words for a user who never wrote JSON: a clause that
// follows "at byte N,".
std::string_view JsonErrorWords(rapidjson::ParseErrorCode code);
