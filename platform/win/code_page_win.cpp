#include <windows.h>

#include <array>
#include <climits>

#include "platform/code_page.h"
#include "platform/multibyte.h"

// The system code page's lead bytes, asked once: the code page does not change while the process
// runs.
bool IsLeadByte(char byte) noexcept {
  static const std::array<bool, 256> leads = [] {
    std::array<bool, 256> table{};
    for (unsigned b = 0; b < table.size(); ++b)
      table[b] = IsDBCSLeadByte(static_cast<BYTE>(b)) != FALSE;
    return table;
  }();
  return leads[static_cast<unsigned char>(byte)];
}

namespace {

WideText Decode(UINT codePage, std::string_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int size = static_cast<int>(text.size());
  // A multibyte text never gives more UTF-16 units than it has bytes, so one pass is enough:
  // the pass that only counts costs a third of the conversion.
  WideText wide(text.size(), L'\0');
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), size);
  if (length <= 0) return {};
  wide.resize(static_cast<std::size_t>(length));
  return wide;
}

}  // namespace

// Both directions use the system code page with default flags, so characters the other side
// cannot hold get the system's default substitute.
WideText ToWide(std::string_view text) { return Decode(CP_ACP, text); }

WideText WideFromUtf8(std::string_view utf8) { return Decode(CP_UTF8, utf8); }

Text ToMultiByte(std::wstring_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  Text narrow(static_cast<std::size_t>(length), '\0');
  if (WideCharToMultiByte(CP_ACP, 0, text.data(), size, narrow.data(), length, nullptr, nullptr) !=
      length)
    return {};
  return narrow;
}
