#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>

// The window's texts, from the string tables of the language Windows shows: Chinese where the
// display language is Chinese, English everywhere else.
LANGID TextLanguage();

// The text `id` of the string table in TextLanguage(); empty when there is none.
std::wstring LoadText(UINT id);

// The text `id` with %1, %2, ... replaced by the arguments in order.
std::wstring FormatText(UINT id, std::initializer_list<std::wstring_view> arguments);
