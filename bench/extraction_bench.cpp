// Times one extraction click on a draft, next to the bare engine work it has to do and a native
// parse of the same draft, and reports the process's peak memory. One mode per process, so the
// peak belongs to that mode alone:
//   extraction_bench MODE DRAFT.json [REPEATS [RUNS]]
// Each of the REPEATS samples times RUNS runs in a row (so that a small draft's processor time
// is well above the clock's grain) and reports the time of one; the best sample counts.
// MODE: command (the button's command, without the paste), engine (the same load and the same
// two evaluations per entry, sent directly), load (the load alone), check (the JSON check
// alone), baseline (RapidJSON parses the UTF-8 file and the lines are extracted natively).
//
// Memory over many clicks, one mode per process:
//   extraction_bench MEMORY-MODE DRAFT.json CLICKS
// MEMORY-MODE: clicks (the command clicked CLICKS times on one document and one accumulated
// text, as the program does), engine-clicks (the engine work of a click without the command:
// load and the same evaluations, nothing kept), loads (the load alone), evals (one load, then the
// evaluations of a click CLICKS times on that one engine instance). Reports the process's memory
// growth per click after the first few, and what is left, against the start, once the document
// and the accumulated text are gone.
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/core/blank_trim.h"
#include "app/core/extraction_command.h"
#include "app/core/output_files.h"
#include "json/json_check.h"
#include "json/json_document.h"
#include "json/script_pieces.h"
#include "platform/code_page.h"
#include "platform/engine_calls.h"
#include "platform/number_text.h"
#include "tests/support/read_file.h"

#ifdef _WIN32
#include <windows.h>
// After <windows.h>.
#include <psapi.h>
#else
#include <malloc.h>
#include <sys/resource.h>
#endif

namespace {

double PeakMegabytes() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return std::max(counters.PeakWorkingSetSize, counters.PeakPagefileUsage) / 1048576.0;
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
#endif
}

// Memory the process holds: its private bytes (anonymous resident memory under Wine and on
// Linux), and the bytes its heaps hand out, which leaves out memory freed but kept for reuse.
struct MemoryUse {
  double privateMb;
  double heapMb;
};

MemoryUse CurrentMemory() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS_EX counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                       sizeof counters);
  std::uint64_t busy = 0;
  HANDLE heaps[64];
  const DWORD count = std::min<DWORD>(GetProcessHeaps(64, heaps), 64);
  for (DWORD i = 0; i < count; ++i) {
    PROCESS_HEAP_ENTRY entry{};
    HeapLock(heaps[i]);
    while (HeapWalk(heaps[i], &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += entry.cbData;
    HeapUnlock(heaps[i]);
  }
  return {counters.PagefileUsage / 1048576.0, busy / 1048576.0};
#else
  double anonymousKb = 0;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("RssAnon:")) anonymousKb = std::atof(line.c_str() + 8);
  const struct mallinfo2 heap = mallinfo2();
  return {anonymousKb / 1024.0, (heap.uordblks + heap.hblkhd) / 1048576.0};
#endif
}

// Processor time of the process so far: on a busy machine it varies far less than the clock.
double CpuSeconds() {
#ifdef _WIN32
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto seconds = [](FILETIME t) {
    return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
#endif
}

// The evaluations that reading every `content` costs, on the document's engine as loaded: per
// entry the path check and the text query, and the lines gathered.
std::size_t ReadEveryContent(const AutomationObject& engine) {
  const int count = DoubleToInt(EvalNumber(engine, "get__count(da.materials.texts)"));
  Text result;
  for (int i = 0; i < count; ++i) {
    const Text path = "da.materials.texts[" + IntToText(i) + "].content";
    EvalTruth(engine, path + " != null");
    result += EvalText(engine, path + ".toString()" + kRestoreBackslashes);
    result += "\r\n";
  }
  return result.size();
}

// The command's engine work without the command: the load, then reading every `content`.
std::size_t BareEngineWork(JsonDocument& document, const Text& json) {
  document.Parse(json, false);
  return ReadEveryContent(document.GetEngine());
}

std::size_t RapidJsonBaseline(std::string utf8) {
  rapidjson::Document document;
  document.ParseInsitu(utf8.data());
  Text result;
  const auto& texts = document["materials"]["texts"];
  for (const auto& entry : texts.GetArray()) {
    if (!result.empty()) result += "\r\n";
    const auto content = entry.FindMember("content");
    if (content != entry.MemberEnd() && content->value.IsString())
      result += ToMultiByte(WideFromUtf8(content->value.GetString()));
  }
  const FileHandle file = OpenOutputFile("extraction_bench_output.txt");
  WriteLine(file, TrimBlanks(result));
  CloseFile(file);
  return result.size();
}

// Clicks one memory mode CLICKS times and reports the growth per click.
int MeasureClicks(const std::string& mode, const char* draft, const Text& json, int clicks) {
  constexpr int kWarmUp = 3;  // first clicks: the engine's and the heaps' one-time growth
  auto document = std::make_unique<JsonDocument>();
  Text resultText;
  std::function<void()> click;
  if (mode == "clicks") {
    click = [&] { RunExtraction(*document, resultText, json, "extraction_bench_output.txt"); };
  } else if (mode == "engine-clicks") {
    click = [&] { BareEngineWork(*document, json); };
  } else if (mode == "loads") {
    click = [&] { document->Parse(json, false); };
  } else if (mode == "evals") {
    document->Parse(json, false);
    click = [&] { ReadEveryContent(document->GetEngine()); };
  } else {
    return 2;
  }
  const MemoryUse before = CurrentMemory();
  MemoryUse warm{};
  for (int i = 0; i < clicks; ++i) {
    click();
    if (i + 1 == std::min(kWarmUp, clicks)) warm = CurrentMemory();
  }
  const MemoryUse last = CurrentMemory();
  const int counted = std::max(clicks - kWarmUp, 1);
  // What outlives the document and its engine, apart from the accumulated text.
  const std::size_t textSize = resultText.size();
  Text().swap(resultText);
  document.reset();
  const MemoryUse released = CurrentMemory();
  std::printf(
      "%s %s bytes=%zu clicks=%d private_mb=%.1f private_mb_per_click=%.3f heap_mb=%.1f"
      " heap_mb_per_click=%.3f text_kb_per_click=%.1f private_mb_left=%.1f heap_mb_left=%.1f\n",
      mode.c_str(), draft, json.size(), clicks, last.privateMb,
      (last.privateMb - warm.privateMb) / counted, last.heapMb,
      (last.heapMb - warm.heapMb) / counted, textSize / 1024.0 / clicks,
      released.privateMb - before.privateMb, released.heapMb - before.heapMb);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: extraction_bench MODE DRAFT.json [REPEATS [RUNS]]\n");
    return 2;
  }
  const std::string mode = argv[1];
  const std::string utf8 = ReadFileBytes(argv[2]);
  const int repeats = argc > 3 ? std::atoi(argv[3]) : 3;
  const int runs = argc > 4 ? std::atoi(argv[4]) : 1;
  const Text json = ToMultiByte(WideFromUtf8(utf8));  // what the box read gives
  if (mode == "clicks" || mode == "engine-clicks" || mode == "loads" || mode == "evals")
    return MeasureClicks(mode, argv[2], json, repeats);

  JsonDocument document;
  std::function<std::size_t()> run;
  if (mode == "command") {
    run = [&] {
      Text resultText;  // one click, as the first of the process
      return RunExtraction(document, resultText, json, "extraction_bench_output.txt").size();
    };
  } else if (mode == "engine") {
    run = [&] { return BareEngineWork(document, json); };
  } else if (mode == "load") {
    run = [&] { return std::size_t{document.Parse(json, false)}; };
  } else if (mode == "check") {
    run = [&] { return std::size_t{IsJsonText(json)}; };
  } else if (mode == "baseline") {
    run = [&] { return RapidJsonBaseline(utf8); };
  } else {
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
  }

  double best = 1e300, bestCpu = 1e300;
  std::size_t answer = 0;
  for (int i = 0; i < repeats; ++i) {
    const double cpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < runs; ++k) answer = run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / runs);
    bestCpu = std::min(bestCpu, (CpuSeconds() - cpuStart) / runs);
  }
  std::printf("%s %s bytes=%zu answer=%zu best_s=%.4f best_cpu_s=%.4f peak_mb=%.1f\n", mode.c_str(),
              argv[2], utf8.size(), answer, best, bestCpu, PeakMegabytes());
  return 0;
}
