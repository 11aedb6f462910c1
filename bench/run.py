#!/usr/bin/env python3
"""Generates the drafts, runs every benchmark mode on each build that has been built, and prints
the results as Markdown tables (bench/RESULTS.md keeps one such run)."""
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = ROOT / "build"
WORK = BUILD / "bench"
# Text entries, samples (the best counts), runs timed together in each sample.
SIZES = [(1000, 3, 10), (10000, 3, 1), (50000, 2, 1)]
MODES = ["command", "engine", "load", "check", "baseline"]


def drafts():
    WORK.mkdir(parents=True, exist_ok=True)
    paths = {}
    for texts, _, _ in SIZES:
        path = WORK / ("draft-%d.json" % texts)
        if not path.exists():
            subprocess.run([sys.executable, ROOT / "bench/make_draft.py", "draft", "--texts",
                            str(texts), path], check=True)
        paths[texts] = path
    return paths


def builds():
    found = []
    windows = BUILD / "windows/bench/extraction_bench.exe"
    if windows.exists():
        found.append(("windows (Wine's script control)",
                      [ROOT / "scripts/wine-run.sh", BUILD / "windows/wineprefix", windows]))
    native = BUILD / "native-release/bench/extraction_bench"
    if native.exists():
        found.append(("native (MuJS)", [native]))
    return found


def run(command, args):
    out = subprocess.run([*map(str, command), *map(str, args)], cwd=WORK, check=True,
                         capture_output=True, text=True).stdout
    return [dict(re.findall(r"(\w+)=(-?[\d.]+)", line)) for line in out.splitlines()]


def extraction(name, command, paths):
    print("### Extraction, %s\n" % name)
    print("Best of the repeats; processor time (CPU) for the ratios, the clock (wall) beside it.\n")
    print("| draft | MB | command wall s | command CPU s | bare engine CPU s | command / engine"
          " | load wall s | JSON check wall s | check / load CPU | RapidJSON wall s"
          " | peak MB command | peak MB engine |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    cpu = {}
    for texts, repeats, runs in SIZES:
        # The check is timed over ten times as many runs: its processor time is small.
        r = {mode: run(command, [mode, paths[texts], repeats,
                                 runs * (10 if mode == "check" else 1)])[0] for mode in MODES}
        if runs > 1:  # the peak of a single click
            for mode in ("command", "engine"):
                r[mode]["peak_mb"] = run(command, [mode, paths[texts], 1, 1])[0]["peak_mb"]
        f = lambda mode, key: float(r[mode][key])
        cpu[texts] = f("command", "best_cpu_s")
        print("| %dk texts | %.1f | %.3f | %.3f | %.3f | %.3f | %.3f | %.4f | %.1f%% | %.3f"
              " | %.0f | %.0f |" % (
                  texts // 1000, os.path.getsize(paths[texts]) / 1e6, f("command", "best_s"),
                  cpu[texts], f("engine", "best_cpu_s"),
                  cpu[texts] / f("engine", "best_cpu_s"), f("load", "best_s"),
                  f("check", "best_s"), 100 * f("check", "best_cpu_s") / f("load", "best_cpu_s"),
                  f("baseline", "best_s"), f("command", "peak_mb"), f("engine", "peak_mb")))
        sys.stdout.flush()
    print("\nCommand CPU time, 50k texts / 10k texts: %.2f\n" % (cpu[50000] / cpu[10000]))


# Text entries and clicks for the memory runs: enough clicks for a steady slope after the first
# three, few enough that the large draft stays within a 32-bit process.
CLICKS = [(1000, 30), (10000, 8)]
MEMORY_MODES = ["clicks", "engine-clicks", "loads", "evals"]


def memory(name, command, paths):
    print("### Memory per click, %s\n" % name)
    print("Growth after the first three clicks. Private: the process's private memory; heap: the"
          " bytes its heaps hand out. Evaluations: the same evaluations as a click, repeated on one"
          " engine instance. Left: heap still in use, against the start, once the document, its"
          " engine and the accumulated text are gone.\n")
    print("| draft | MB | clicks | command private MB/click | command heap MB/click"
          " | accumulated text KB/click | bare engine heap MB/click | load alone heap MB/click"
          " | evaluations heap MB/click | bytes per evaluation | heap MB left |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for texts, clicks in CLICKS:
        r = {mode: run(command, [mode, paths[texts], clicks])[0] for mode in MEMORY_MODES}
        f = lambda mode, key: float(r[mode][key])
        evaluations = 2 * texts + 1  # the count, then two per entry
        print("| %dk texts | %.1f | %d | %.2f | %.2f | %.1f | %.2f | %.3f | %.2f | %.0f | %.0f |" % (
            texts // 1000, os.path.getsize(paths[texts]) / 1e6, clicks,
            f("clicks", "private_mb_per_click"), f("clicks", "heap_mb_per_click"),
            f("clicks", "text_kb_per_click"), f("engine-clicks", "heap_mb_per_click"),
            f("loads", "heap_mb_per_click"), f("evals", "heap_mb_per_click"),
            f("evals", "heap_mb_per_click") * 1048576 / evaluations,
            f("clicks", "heap_mb_left")))
        sys.stdout.flush()
    print()


def pretty_draft():
    """The 1k draft with short lines, which Wine's edit control takes in seconds."""
    pretty = WORK / "draft-1000-pretty.json"
    if not pretty.exists():
        subprocess.run([sys.executable, ROOT / "bench/make_draft.py", "draft", "--texts", "1000",
                        "--pretty", pretty], check=True)
    return pretty


def program_memory(command):
    clicks = 20
    r = run(command, ["Z:" + str(pretty_draft()), clicks])[0]
    print("The program itself under Wine, the 1k draft pasted (pretty-printed) and the button"
          " clicked %d times: %.2f MB of private memory per click after the first three; the"
          " right box then holds %.0f KB.\n" % (clicks, float(r["private_mb_per_click"]),
                                                 float(r["box_kb"])))


def paste(command):
    drafts = sorted((ROOT / "tests/fixtures").glob("*.json")) + [pretty_draft()]
    windows_paths = ["Z:" + str(p) for p in drafts]
    print("### Paste into the left box (windows build, Wine's edit control)\n")
    print("| draft | KB | lines | longest line | paste s |")
    print("|---|---|---|---|---|")
    for path, r in zip(drafts, run(command, windows_paths)):
        lines = path.read_text(encoding="utf-8").splitlines()
        print("| %s | %.0f | %d | %d | %.2f%s |" % (
            path.name, os.path.getsize(path) / 1e3, len(lines), max(map(len, lines)),
            float(r["seconds"]), "" if r["complete"] == "1" else " (incomplete)"))
    print()


def main():
    """Arguments name the tables to print (extraction, memory, paste); none prints them all."""
    tables = sys.argv[1:] or ["extraction", "memory", "paste"]
    paths = drafts()
    for table in ("extraction", "memory"):
        if table in tables:
            for name, command in builds():
                (extraction if table == "extraction" else memory)(name, command, paths)
    click_bench = BUILD / "windows/bench/click_bench.exe"
    if "memory" in tables and click_bench.exists():
        program_memory([ROOT / "scripts/wine-run.sh", BUILD / "windows/wineprefix", click_bench])
    paste_bench = BUILD / "windows/bench/paste_bench.exe"
    if "paste" in tables and paste_bench.exists():
        paste([ROOT / "scripts/wine-run.sh", BUILD / "windows/wineprefix", paste_bench])


if __name__ == "__main__":
    main()
