/*
 * Tests SystemErrorText. On Windows it must turn a system error code into valid UTF-8 on one line,
 * carrying FormatMessageW's own words apart from the first letter's case. Elsewhere the portable
 * error codes must come out in lower case, ready to sit inside a sentence.
 */
#include "platform/system_error_text.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
// The system's message in UTF-16, as FormatMessageW gives it.
std::wstring SystemMessage(DWORD code) {
  // Room for 512 wide characters. FormatMessageW returns the count written without the terminator,
  // or 0 on failure, which gives an empty string.
  wchar_t buffer[512] = {};
  const DWORD size = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, code, 0, buffer, 512, nullptr);
  return std::wstring(buffer, size);
}

// Returns an empty string if the bytes are not valid UTF-8, because MB_ERR_INVALID_CHARS makes the
// call return 0.
std::wstring WideFromUtf8(const std::string& utf8) {
  // One UTF-16 unit per byte is enough, since UTF-8 never decodes to more units than it has bytes.
  std::wstring wide(utf8.size(), L'\0');
  const int size =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                          wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(size));
  return wide;
}

TEST(SystemErrorText, IsTheSystemsMessageInUtf8WithoutItsLineBreak) {
  for (const DWORD code : {ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_PATH_NOT_FOUND}) {
    const std::string text = SystemErrorText({static_cast<int>(code), std::system_category()});
    // Any carriage return or line feed left in the text fails the check.
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    const std::wstring wide = WideFromUtf8(text);
    ASSERT_FALSE(wide.empty()) << "valid UTF-8: " << text;
    // The system's words, but for the first letter's case and the end of the line.
    EXPECT_EQ(SystemMessage(code).substr(1, wide.size() - 1), wide.substr(1));
  }
}
#else
// The expected texts are lower case, unlike the capitalized strings many C libraries give.
TEST(SystemErrorText, IsTheSystemsMessageAsPartOfASentence) {
  EXPECT_EQ(SystemErrorText(std::make_error_code(std::errc::permission_denied)),
            "permission denied");
  EXPECT_EQ(SystemErrorText(std::make_error_code(std::errc::no_such_file_or_directory)),
            "no such file or directory");
}
#endif

}  // namespace
