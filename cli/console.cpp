/*
 * Writes the command line's output and messages. Bytes go through the C streams unchanged, except
 * on Windows, where a standard stream attached to a console is written as UTF-16 text. ConsoleOf
 * checks on every call whether a standard handle is a console. WriteToConsole and WriteErrorLine
 * convert UTF-8 through WideFromUtf8 for a console and fall back to raw bytes otherwise.
 * UseBinaryStandardStreams switches the C runtime to binary mode, so line ends pass untranslated.
 */
#include "cli/console.h"

#include <cstdio>
#include <string>

#include "platform/code_page.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// The stream's console, or null when it goes elsewhere.
HANDLE ConsoleOf(DWORD stream) {
  const HANDLE handle = GetStdHandle(stream);
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle, so a redirected file or pipe gives null
  // here.
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

bool WriteConsoleText(HANDLE console, std::string_view utf8) {
  const WideText wide = WideFromUtf8(utf8);
  // Large writes to a console fail on some systems: write in pieces.
  constexpr std::size_t kPiece = 8192;
  // Each piece is at most 8192 UTF-16 units: for example, 20000 units go as 8192, 8192 and 3616. A
  // failed piece stops the loop and gives false, with earlier pieces already shown.
  for (std::size_t pos = 0; pos < wide.size(); pos += kPiece) {
    const std::size_t size = std::min(kPiece, wide.size() - pos);
    DWORD written = 0;
    if (!WriteConsoleW(console, wide.data() + pos, static_cast<DWORD>(size), &written, nullptr))
      return false;
  }
  return true;
}
#endif

// True only when every byte was written and the flush succeeded, so a failing pipe or disk is
// reported at the call that hit it.
bool WriteBytes(std::FILE* stream, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

void UseBinaryStandardStreams() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

bool StandardOutputIsConsole() {
#ifdef _WIN32
  return ConsoleOf(STD_OUTPUT_HANDLE) != nullptr;
#else
  // Elsewhere output is never treated as a console, and text goes out as plain bytes.
  return false;
#endif
}

bool WriteToConsole(std::string_view utf8) {
#ifdef _WIN32
  if (const HANDLE console = ConsoleOf(STD_OUTPUT_HANDLE)) return WriteConsoleText(console, utf8);
#endif
  // Reached on Windows when standard output is not a console, and always on other systems.
  return WriteBytes(stdout, utf8);
}

bool WriteStandardOutput(std::string_view bytes) { return WriteBytes(stdout, bytes); }

void WriteErrorLine(std::string_view utf8) {
  const std::string line = std::string(utf8) + "\n";
#ifdef _WIN32
  // Neither write's result is returned, since an error line has nowhere further to report.
  if (const HANDLE console = ConsoleOf(STD_ERROR_HANDLE)) {
    WriteConsoleText(console, line);
    return;
  }
#endif
  WriteBytes(stderr, line);
}

bool StandardErrorIsTerminal() {
#ifdef _WIN32
  return ConsoleOf(STD_ERROR_HANDLE) != nullptr;
#else
  return isatty(STDERR_FILENO) != 0;
#endif
}
