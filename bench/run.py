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
SIZES = [(1000, 5), (10000, 3), (50000, 1)]  # text entries, repeats (best time is kept)
MODES = ["command", "engine", "load", "guard", "baseline"]


def drafts():
    WORK.mkdir(parents=True, exist_ok=True)
    paths = {}
    for texts, _ in SIZES:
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


def run(command, mode, draft, repeats):
    out = subprocess.run([*map(str, command), mode, str(draft), str(repeats)], cwd=WORK,
                         check=True, capture_output=True, text=True).stdout
    fields = dict(re.findall(r"(\w+)=([\d.]+)", out))
    return float(fields["best_s"]), float(fields["peak_mb"])


def main():
    paths = drafts()
    for name, command in builds():
        print("### %s\n" % name)
        print("| draft | MB | command s | bare engine s | command / engine | load s | JSON check s"
              " | check / load | RapidJSON s | peak MB (command) |")
        print("|---|---|---|---|---|---|---|---|---|---|")
        seconds = {}
        for texts, repeats in SIZES:
            r = {mode: run(command, mode, paths[texts], repeats) for mode in MODES}
            seconds[texts] = r["command"][0]
            print("| %dk texts | %.1f | %.3f | %.3f | %.3f | %.3f | %.4f | %.1f%% | %.3f | %.0f |" % (
                texts // 1000, os.path.getsize(paths[texts]) / 1e6, r["command"][0],
                r["engine"][0], r["command"][0] / r["engine"][0], r["load"][0], r["guard"][0],
                100 * r["guard"][0] / r["load"][0], r["baseline"][0], r["command"][1]))
            sys.stdout.flush()
        print("\nCommand, 50k texts / 10k texts: %.2f\n" % (seconds[50000] / seconds[10000]))


if __name__ == "__main__":
    main()
