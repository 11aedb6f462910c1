#!/usr/bin/env python3
"""The command line's benchmark: whole processes, each timed and measured on its own.

For the generated drafts of about 1, 10 and 50 MB (recent editor form: `content` holds a JSON
text) and for a batch of project folders, it runs
  quillmere-cli --format srt -o OUT   the program under test (native build, Release);
  rapidjson_floor sax|dom             RapidJSON's parse of the same files and nothing else;
  peer_subtitles.py                   the same SubRip files from a Python script with `json`;
checks that the program and the peer write the same bytes, and prints Markdown tables.
"""
import os
import re
import pathlib
import shutil
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = ROOT / "build"
WORK = BUILD / "bench" / "cli"
CLI = BUILD / "native-release/cli/quillmere-cli"
FLOOR = BUILD / "native-release/bench/rapidjson_floor"
PEER = ROOT / "bench/peer_subtitles.py"
# Text entries and repeats (the best counts).
SIZES = [(1000, 9), (10000, 9), (50000, 5)]
BATCH = (20, 1000)  # projects, text entries each


def make_draft(path, texts, seed=1):
    if not path.exists():
        path.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run([sys.executable, ROOT / "bench/make_draft.py", "draft", "--texts", str(texts),
                        "--seed", str(seed), "--content", "json", path], check=True)
    return path


def measure(command, repeats):
    """Best wall time, best processor time and largest resident size of `repeats` runs. GNU time
    starts each run, so that the program inherits only that small process and its peak is its
    own; the processor time of the time process, waited for here, includes the program's."""
    best_wall = best_cpu = float("inf")
    peak = 0
    report = WORK / "peak.txt"
    for _ in range(repeats):
        start = time.perf_counter()
        process = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", report,
                                    *[str(c) for c in command]], stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        best_wall = min(best_wall, time.perf_counter() - start)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit("failed: %s" % " ".join(map(str, command)))
        best_cpu = min(best_cpu, usage.ru_utime + usage.ru_stime)
        peak = max(peak, int(report.read_text().split()[-1]) * 1024)
    return best_wall, best_cpu, peak


def instructions(command):
    """Instructions the program executes, counted by valgrind: unlike time, the same however busy
    the machine is."""
    out = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                          *[str(c) for c in command]], stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True, check=True).stderr
    return int(re.search(r"refs:\s+([\d,]+)", out).group(1).replace(",", ""))


def same_outputs(ours, theirs):
    for file in sorted(theirs.iterdir()):
        if (ours / file.name).read_bytes() != file.read_bytes():
            sys.exit("the peer's %s differs from the program's" % file.name)


def case(name, drafts, cli_args, repeats):
    size = sum(os.path.getsize(d) for d in drafts)
    out_cli, out_peer = WORK / "out-cli", WORK / "out-peer"
    for folder in (out_cli, out_peer):
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
    cli = measure([CLI, "--format", "srt", "-o", str(out_cli) + "/", *cli_args], repeats)
    sax = measure([FLOOR, "sax", *drafts], repeats)
    dom = measure([FLOOR, "dom", *drafts], repeats)
    peer = measure([sys.executable, PEER, out_peer, *drafts], max(1, repeats // 2))
    same_outputs(out_cli, out_peer)
    mb = lambda b: b / 1e6
    print("| %s | %.1f | %.3f | %.3f | %.3f | %.3f | %.3f | %.2f | %.2f | %.1f | %.1f | %.1f | %.2f"
          " | %.0f | %.0f |"
          % (name, mb(size), cli[1], cli[0], sax[1], dom[1], peer[1], cli[1] / sax[1],
             cli[1] / dom[1], peer[1] / cli[1], mb(cli[2]), mb(sax[2]), cli[2] / size, mb(dom[2]),
             mb(peer[2])))
    sys.stdout.flush()
    return cli


def main():
    print("Best of the repeats; processor time (user + system, CPU) for the ratios, since the"
          " machine's cores are shared; the clock (wall) of the program beside it.\n")
    print("| drafts | MB | cli CPU s | cli wall s | floor SAX CPU s | floor DOM CPU s"
          " | Python CPU s | cli / floor SAX | cli / floor DOM | Python / cli | cli peak MB"
          " | floor SAX peak MB | cli peak / draft size | floor DOM peak MB | Python peak MB |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    results = {}
    for texts, repeats in SIZES:
        draft = make_draft(WORK / ("draft-%d.json" % texts), texts)
        results[texts] = case("%dk texts" % (texts // 1000), [draft], [draft], repeats)
    projects, texts = BATCH
    batch = WORK / "batch"
    drafts = [make_draft(batch / ("project-%02d" % i) / "draft_content.json", texts, seed=i + 1)
              for i in range(projects)]
    case("batch of %d projects" % projects, drafts, [batch], 5)
    sizes = {t: os.path.getsize(WORK / ("draft-%d.json" % t)) for t in (10000, 50000)}
    print("\ncli CPU time, 50k texts / 10k texts: %.2f (draft size ratio %.2f)"
          % (results[50000][1] / results[10000][1], sizes[50000] / sizes[10000]))
    if shutil.which("valgrind"):
        print("\nInstructions (valgrind's callgrind), the same however busy the machine is:\n")
        print("| drafts | cli | floor SAX | floor DOM | cli / floor SAX | cli / floor DOM |")
        print("|---|---|---|---|---|---|")
        counts = {}
        for texts in (10000, 50000):
            draft = WORK / ("draft-%d.json" % texts)
            cli = instructions([CLI, "--format", "srt", "-o", WORK / "out-cli" / "ir.srt", draft])
            sax = instructions([FLOOR, "sax", draft])
            dom = instructions([FLOOR, "dom", draft])
            counts[texts] = cli
            print("| %dk texts | %.0fM | %.0fM | %.0fM | %.2f | %.2f |"
                  % (texts // 1000, cli / 1e6, sax / 1e6, dom / 1e6, cli / sax, cli / dom))
        print("\ncli instructions, 50k texts / 10k texts: %.2f" % (counts[50000] / counts[10000]))


if __name__ == "__main__":
    main()
