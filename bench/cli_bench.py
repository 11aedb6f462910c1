#!/usr/bin/env python3
"""The command line's benchmark: whole processes, each measured on its own.

For generated drafts of about 1, 10 and 50 MB (recent editor form: `content` holds a JSON text),
for drafts of about 3 MB in the tagged and the JSON form, and for a batch of project folders, it
runs, in alternation, round after round,
  quillmere-cli --format srt -o OUT   the program under test (native build, Release);
  peer_subtitles (Rust)               the same SubRip files from a Rust program with serde_json;
  peer_subtitles.py                   the same SubRip files from a Python script with `json`;
  rapidjson_floor sax|dom             RapidJSON's parse of the same files and nothing else;
checks that the three programs write the same bytes, and prints Markdown tables of the medians.

  cli_bench.py RUST_PEER [--quick]    --quick: three rounds each, no instruction counts
"""
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = ROOT / "build"
WORK = BUILD / "bench" / "cli"
CLI = BUILD / "native-release/cli/quillmere-cli"
FLOOR = BUILD / "native-release/bench/rapidjson_floor"
PYTHON_PEER = ROOT / "bench/peer_subtitles.py"
# (name, text entries, content form, rounds)
DRAFTS = [("1k texts", 1000, "json", 15), ("10k texts", 10000, "json", 11),
          ("50k texts", 50000, "json", 7), ("3k texts, tagged", 3000, "tagged", 11),
          ("3k texts, JSON", 3000, "json", 11)]
BATCH = (20, 1000)  # projects, text entries each


def make_draft(path, texts, form, seed=1):
    if not path.exists():
        path.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run([sys.executable, ROOT / "bench/make_draft.py", "draft", "--texts", str(texts),
                        "--seed", str(seed), "--content", form, path], check=True)
    return path


def run_once(command):
    """Wall time, processor time and peak resident size of one run. GNU time starts the run, so
    that the program inherits only that small process and its peak is its own; the processor
    time of the time process, waited for here, includes the program's."""
    report = WORK / "peak.txt"
    start = time.perf_counter()
    process = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", report,
                                *[str(c) for c in command]], stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: %s" % " ".join(map(str, command)))
    return wall, usage.ru_utime + usage.ru_stime, int(report.read_text().split()[-1]) * 1024


def measure(commands, rounds):
    """Each command run once a round, in turn, so that a burst of load on the shared machine
    falls on all of them alike: the median wall and processor times, and the largest peak."""
    runs = {name: [] for name in commands}
    for _ in range(rounds):
        for name, command in commands.items():
            runs[name].append(run_once(command))
    return {name: (statistics.median(r[0] for r in results),
                   statistics.median(r[1] for r in results),
                   max(r[2] for r in results)) for name, results in runs.items()}


def instructions(command):
    """Instructions the program executes, counted by valgrind: unlike time, the same however busy
    the machine is."""
    out = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                          *[str(c) for c in command]], stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True, check=True).stderr
    return int(re.search(r"refs:\s+([\d,]+)", out).group(1).replace(",", ""))


def same_outputs(outputs):
    reference = outputs["cli"]
    files = sorted(p.name for p in reference.iterdir())
    for name, folder in outputs.items():
        if sorted(p.name for p in folder.iterdir()) != files:
            sys.exit("%s wrote other files than the cli" % name)
        for file in files:
            if (folder / file).read_bytes() != (reference / file).read_bytes():
                sys.exit("%s's %s differs from the cli's" % (name, file))


def commands_for(drafts, cli_args, rust_peer):
    outputs = {name: WORK / ("out-" + name) for name in ("cli", "rust", "python")}
    for folder in outputs.values():
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
    return outputs, {
        "cli": [CLI, "--format", "srt", "-o", str(outputs["cli"]) + "/", *cli_args],
        "rust": [rust_peer, outputs["rust"], *drafts],
        "python": [sys.executable, PYTHON_PEER, outputs["python"], *drafts],
        "sax": [FLOOR, "sax", *drafts],
        "dom": [FLOOR, "dom", *drafts],
    }


def case(name, drafts, cli_args, rust_peer, rounds):
    size = sum(os.path.getsize(d) for d in drafts)
    outputs, commands = commands_for(drafts, cli_args, rust_peer)
    m = measure(commands, rounds)
    same_outputs(outputs)
    mb = lambda b: b / 1e6
    cpu = lambda n: m[n][1]
    print("| %s | %.1f | %.3f | %.3f | %.3f | %.3f | %.3f | %.3f | %.3f | %.3f | %.2f | %.2f"
          " | %.1f | %.1f | %.1f | %.2f | %.0f |"
          % (name, mb(size), cpu("cli"), m["cli"][0], cpu("rust"), m["rust"][0], cpu("python"),
             cpu("sax"), cpu("dom"), cpu("rust") / cpu("cli"), cpu("python") / cpu("cli"),
             cpu("cli") / cpu("dom"), mb(m["cli"][2]), mb(m["rust"][2]), mb(m["python"][2]),
             m["cli"][2] / size, mb(m["dom"][2])))
    sys.stdout.flush()
    return m


def main():
    rust_peer = pathlib.Path(sys.argv[1])
    quick = "--quick" in sys.argv[2:]
    print("Medians of alternating runs (%s); processor time (user + system, CPU) for the"
          " ratios, since the machine's cores are shared; the clock (wall) beside it. Peaks are"
          " the largest of the runs.\n" % ("3 rounds" if quick else "rounds as listed below"))
    print("| drafts | MB | cli CPU s | cli wall s | Rust CPU s | Rust wall s | Python CPU s"
          " | RapidJSON SAX CPU s | RapidJSON DOM CPU s | Rust / cli | Python / cli"
          " | cli / RapidJSON DOM | cli peak MB | Rust peak MB | Python peak MB"
          " | cli peak / draft size | RapidJSON DOM peak MB |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    results = {}
    for name, texts, form, rounds in DRAFTS:
        draft = make_draft(WORK / ("draft-%d-%s.json" % (texts, form)), texts, form)
        results[name] = case(name, [draft], [draft], rust_peer, 3 if quick else rounds)
    projects, texts = BATCH
    batch = WORK / "batch"
    drafts = [make_draft(batch / ("project-%02d" % i) / "draft_content.json", texts, "json",
                         seed=i + 1) for i in range(projects)]
    case("batch of %d projects" % projects, sorted(drafts), [batch], rust_peer, 3 if quick else 7)
    print("\ncli CPU time, 50k texts / 10k texts: %.2f (draft size ratio %.2f)"
          % (results["50k texts"]["cli"][1] / results["10k texts"]["cli"][1],
             os.path.getsize(WORK / "draft-50000-json.json")
             / os.path.getsize(WORK / "draft-10000-json.json")))
    if quick or not shutil.which("valgrind"):
        return
    print("\nInstructions (valgrind's callgrind), the same however busy the machine is:\n")
    print("| drafts | cli | Rust | RapidJSON SAX | RapidJSON DOM | Rust / cli | cli / RapidJSON DOM |")
    print("|---|---|---|---|---|---|---|")
    for texts in (10000, 50000):
        draft = WORK / ("draft-%d-json.json" % texts)
        _, commands = commands_for([draft], [draft], rust_peer)
        counts = {name: instructions(commands[name]) for name in ("cli", "rust", "sax", "dom")}
        print("| %dk texts | %.0fM | %.0fM | %.0fM | %.0fM | %.2f | %.2f |"
              % (texts // 1000, counts["cli"] / 1e6, counts["rust"] / 1e6, counts["sax"] / 1e6,
                 counts["dom"] / 1e6, counts["rust"] / counts["cli"],
                 counts["cli"] / counts["dom"]))


if __name__ == "__main__":
    main()
