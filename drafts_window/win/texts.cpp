#include "drafts_window/win/texts.h"

#include <vector>

LANGID TextLanguage() {
  static const LANGID language = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE
                                     ? MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)
                                     : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  return language;
}

// LoadStringW follows the thread's language, which need not be the display language: the block of
// sixteen texts is looked up in the chosen language itself.
std::wstring LoadText(UINT id) {
  const HMODULE module = GetModuleHandleW(nullptr);
  const HRSRC block =
      FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), TextLanguage());
  if (!block) return {};
  const HGLOBAL loaded = LoadResource(module, block);
  const auto* entry = loaded ? static_cast<const wchar_t*>(LockResource(loaded)) : nullptr;
  if (!entry) return {};
  // Sixteen counted texts, one after the other.
  for (UINT skip = id % 16; skip > 0; --skip) entry += 1 + static_cast<WORD>(*entry);
  return std::wstring(entry + 1, static_cast<WORD>(*entry));
}

std::wstring FormatText(UINT id, std::initializer_list<std::wstring_view> arguments) {
  const std::wstring pattern = LoadText(id);
  const std::vector<std::wstring_view> values(arguments);
  std::wstring text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == L'%' && i + 1 < pattern.size() && pattern[i + 1] >= L'1' &&
        pattern[i + 1] <= L'9') {
      const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - L'1');
      if (index < values.size()) text += values[index];
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}
