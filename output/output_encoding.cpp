/*
 * Turns UTF-8 output text into file bytes. On Windows, txt in the default encoding uses the system
 * code page; GBK is converted on its own path, and a CSV that stays UTF-8 gets a byte-order mark.
 */
#include "output/output_encoding.h"

#include "platform/code_page.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::string Gbk(std::string_view utf8) {
#ifdef _WIN32
  // GBK whatever the system code page is.
  constexpr UINT kGbk = 936;
  const WideText wide = WideFromUtf8(utf8);
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // The first call sizes the buffer and the second fills it; a failed sizing gives 0, so the
  // result is empty.
  const int length = WideCharToMultiByte(kGbk, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(std::max(length, 0)), '\0');
  WideCharToMultiByte(kGbk, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
#else
  // The native build's system code page is GBK.
  return ToMultiByte(WideFromUtf8(utf8));
#endif
}

}  // namespace

std::string EncodeOutput(std::string utf8, OutputFormat format, OutputEncoding encoding) {
#ifdef _WIN32
  if (encoding == OutputEncoding::kDefault && format == OutputFormat::kTxt)
    return ToMultiByte(WideFromUtf8(utf8));
#endif
  if (encoding == OutputEncoding::kGbk) return Gbk(utf8);
  if (format == OutputFormat::kCsv) utf8.insert(0, "\xEF\xBB\xBF");
  return utf8;
}
