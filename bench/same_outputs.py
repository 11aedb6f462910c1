#!/usr/bin/env python3
"""Checks that two builds of quillmere-cli write the same bytes, for a change that should change
nothing the user sees (a faster reader, say): every draft and project folder of tests/fixtures
and the benchmark's generated drafts, in every format and encoding, with and without --raw, from
a file and from standard input. The files written, standard output, standard error and the exit
status are compared.

  same_outputs.py BEFORE_CLI AFTER_CLI [DRAFT...]   (by default the drafts named above)
"""
import itertools
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
OPTIONS = [[*format_, *encoding, *raw]
           for format_, encoding, raw in itertools.product(
               [["--format", f] for f in ("txt", "srt", "vtt", "csv")],
               [["--encoding", e] for e in ("utf-8", "gbk")], [[], ["--raw"]])
           if not (raw and format_[1] != "txt")]


def inputs():
    fixtures = ROOT / "tests/fixtures"
    found = sorted(fixtures.rglob("*.json"))
    found += sorted({p.parent for p in found if p.name in ("draft_content.json", "draft_info.json")})
    found += sorted(p for p in (fixtures / "cli").iterdir() if p.is_dir() and p.name != "expected")
    bench = ROOT / "build/bench/cli"
    found += sorted(bench.glob("draft-*.json"))
    if (bench / "batch").is_dir():
        found.append(bench / "batch")
    return found


def run(cli, draft, options, stdin):
    """The exit status, output streams and written files of one run, in a folder of its own."""
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        command = [str(cli), *options, "-o", "out/", "-" if stdin else str(draft)]
        with open(draft, "rb") if stdin else open("/dev/null", "rb") as source:
            done = subprocess.run(command, cwd=work, stdin=source, capture_output=True)
        files = {}
        out = work / "out"
        if out.is_dir():
            files = {str(p.relative_to(out)): p.read_bytes() for p in out.rglob("*") if p.is_file()}
        return done.returncode, done.stdout, done.stderr, files


def main():
    before, after = (pathlib.Path(a).resolve() for a in sys.argv[1:3])
    drafts = [pathlib.Path(a).resolve() for a in sys.argv[3:]] or inputs()
    runs = differ = 0
    for draft in drafts:
        for options in OPTIONS:
            for stdin in ([False, True] if draft.is_file() else [False]):
                runs += 1
                if run(before, draft, options, stdin) != run(after, draft, options, stdin):
                    differ += 1
                    print("differs: %s %s%s" % (draft.relative_to(ROOT) if draft.is_relative_to(ROOT)
                                                 else draft, " ".join(options),
                                                 " (standard input)" if stdin else ""))
    print("%d runs, %d differ" % (runs, differ))
    sys.exit(1 if differ else 0)


if __name__ == "__main__":
    main()
