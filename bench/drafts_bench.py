#!/usr/bin/env python3
"""The drafts window under Wine on a drafts folder of many generated projects: time to the list of
names, to every count, and to one preview, against `quillmere-cli --list` over the same folder,
which in turn is held against the command line writing every project's SubRip file. Prints a
Markdown table (bench/RESULTS.md keeps one such run). bench/run.sh drafts runs it."""
import json
import pathlib
import shutil
import statistics
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = ROOT / "build"
MACHINE = BUILD / "bench/drafts-machine"
WINE_RUN = [str(ROOT / "scripts/wine-run.sh"), str(BUILD / "windows/wineprefix")]
PROJECTS = 200
TEXTS = 1000  # about 1 MB a draft
PREVIEWED_TEXTS = 3000  # about 3 MB
PREVIEWED = "project 000"
RUNS = 3


def windows(path):
    return "Z:" + str(path).replace("/", "\\")


def make_draft(path, texts, seed):
    subprocess.run([sys.executable, ROOT / "bench/make_draft.py", "draft", "--texts", str(texts),
                    "--seed", str(seed), "--content", "json", path], check=True)


def machine():
    """LOCALAPPDATA with one edition's drafts folder: its root list and the projects."""
    drafts = MACHINE / "Local/Editor/User Data/Projects/com.lveditor.draft"
    if (drafts / "root_meta_info.json").exists():
        return drafts
    shutil.rmtree(MACHINE, ignore_errors=True)
    drafts.mkdir(parents=True)
    (MACHINE / "Local/Roaming").mkdir(parents=True)
    common = MACHINE / "common.json"
    make_draft(common, TEXTS, 1)
    store = []
    for i in range(PROJECTS):
        name = "project %03d" % i
        folder = drafts / ("project-%03d" % i)
        folder.mkdir()
        if name == PREVIEWED:
            make_draft(folder / "draft_content.json", PREVIEWED_TEXTS, 2)
        else:
            shutil.copyfile(common, folder / "draft_content.json")
        (folder / "draft_meta_info.json").write_text(json.dumps({"draft_name": name}))
        store.append({"draft_name": name, "draft_fold_path": windows(folder),
                      "draft_json_file": windows(folder / "draft_content.json"),
                      "tm_duration": (60 + i) * 1000000,
                      "tm_draft_modified": (1765000000 + 60 * i) * 1000000, "draft_cover": ""})
    (drafts / "root_meta_info.json").write_text(json.dumps({"all_draft_store": store}))
    common.unlink()
    return drafts


def window_run():
    out = subprocess.run([*WINE_RUN, BUILD / "windows/bench/drafts_bench.exe",
                          windows(MACHINE / "Local"), str(PROJECTS), PREVIEWED],
                         check=True, capture_output=True, text=True).stdout
    return {k: float(v) for k, v in (pair.split("=") for pair in out.split())}


def cli_run(drafts, arguments):
    """One whole process of the command line under Wine, in seconds; the list must name every
    project."""
    out = BUILD / "bench/drafts-cli-out"
    shutil.rmtree(out, ignore_errors=True)
    start = time.monotonic()
    run = subprocess.run([*WINE_RUN, BUILD / "windows/cli/quillmere-cli.exe", *arguments,
                          windows(drafts)], check=True, capture_output=True, cwd=BUILD / "bench")
    seconds = time.monotonic() - start
    if "--list" in arguments and run.stdout.count(b"draft_content.json") != PROJECTS:
        sys.exit("quillmere-cli --list did not list every project")
    return seconds


def main():
    drafts = machine()
    size = sum(f.stat().st_size for f in drafts.rglob("draft_content.json")) / 1e6
    windows_runs = [window_run() for _ in range(RUNS)]
    cli = min(cli_run(drafts, ["--list"]) for _ in range(RUNS))
    srt = min(cli_run(drafts, ["--format", "srt", "-o", windows(BUILD / "bench/drafts-cli-out")])
              for _ in range(RUNS))
    median = lambda key: statistics.median(r[key] for r in windows_runs)
    print("### Drafts window, windows build under Wine\n")
    print("%d projects (%.0f MB of drafts, about 1 MB each, one of 3 MB) in one drafts folder with"
          " its root list; medians of %d runs of the program, timed from outside it from its start;"
          " the command line's runs are whole processes over the same folder, best of %d:"
          " `quillmere-cli --list FOLDER`, and `quillmere-cli --format srt -o OUT FOLDER`.\n"
          % (PROJECTS, size, RUNS, RUNS))
    print("| window shows s | list of names s | every count s | --list s | counts / --list"
          " | SRT files s | --list / SRT files | preview of the 3 MB project s | preview rows |")
    print("|---|---|---|---|---|---|---|---|---|")
    print("| %.3f | %.3f | %.3f | %.3f | %.2f | %.3f | %.2f | %.3f | %d |" % (
        median("window_s"), median("first_list_s"), median("all_counts_s"), cli,
        median("all_counts_s") / cli, srt, cli / srt, median("preview_s"),
        int(median("preview_rows"))))
    print()


if __name__ == "__main__":
    main()
