/*
 * Delays a read only when the test hook variable names the slow reader, waiting up to a second in
 * 10 ms steps that stop early once cancelled.
 */
#include "drafts_window/win/test_hooks.h"

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

bool HookChosen(const wchar_t* name) {
  wchar_t value[64] = L"";
  GetEnvironmentVariableW(L"QUILL_TEST_HOOK", value, 64);
  return std::wstring(value) == name;
}

}  // namespace

void HookSlowsReading(const std::function<bool()>& cancelled) {
  using namespace std::chrono_literals;
  // Static, so the variable is read once per process.
  static const bool slow = HookChosen(L"slow-reader");
  if (!slow) return;
  for (auto waited = 0ms; waited < 1000ms && !cancelled(); waited += 10ms) {
    std::this_thread::sleep_for(10ms);
  }
}
