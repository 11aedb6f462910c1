/*
 * Turns an error_code into a phrase that fits inside a sentence. For system-category codes it
 * prefers the Windows FormatMessage text, falling back to error.message(). It also reports the
 * last failed system call as an error_code.
 */
#include "platform/system_error_text.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
std::string Utf8FromWide(const wchar_t* text, int size) {
  // The first call only counts the bytes needed and the second fills them; a count of 0 or less
  // gives an empty string.
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

// The system's message for a Windows error code; empty when it has none.
std::string WindowsMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD size = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // Size counts wide characters without the terminator; the trailing line break of the message is
  // stripped later by AsPartOfASentence.
  std::string text = size > 0 ? Utf8FromWide(buffer, static_cast<int>(size)) : std::string();
  LocalFree(buffer);
  return text;
}
#endif

bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

std::string AsPartOfASentence(std::string text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' ||
                           text.back() == '\t' || text.back() == '.'))
    text.pop_back();
  // Only a capital followed by a small letter is lowered, so "Access is denied." becomes "access
  // is denied" while "COM error" keeps its capitals.
  if (text.size() > 1 && IsCapital(text[0]) && IsSmall(text[1]))
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

}  // namespace

std::string SystemErrorText(const std::error_code& error) {
  std::string text;
#ifdef _WIN32
  if (error.category() == std::system_category())
    text = WindowsMessage(static_cast<DWORD>(error.value()));
#endif
  if (text.empty()) text = error.message();
  text = AsPartOfASentence(std::move(text));
  // When no message survives the trimming, the number is given instead, for example "error 5".
  return text.empty() ? "error " + std::to_string(error.value()) : text;
}

std::error_code LastSystemError() {
#ifdef _WIN32
  return {static_cast<int>(GetLastError()), std::system_category()};
#else
  // The generic category is used because errno values are portable error numbers.
  return {errno, std::generic_category()};
#endif
}
