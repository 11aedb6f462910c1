#!/usr/bin/env bash
# Builds the extraction benchmark on each build (the native one optimised and without sanitizers)
# and prints its figures as Markdown tables. Not part of the tests.
#   bench/run.sh [TABLE...]  the window's extraction command: the tables named (extraction, memory,
#                            paste), all of them when none is named
#   bench/run.sh cli [--quick]  the command line, whole processes, against its Rust and Python
#                            peers and RapidJSON's parse
#   bench/run.sh drafts      the drafts window under Wine on 200 projects: list, counts, preview,
#                            against quillmere-cli --list (and --list against the SRT files)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = drafts ]; then
  export QUILL_DISPLAY="${QUILL_DISPLAY:-:77}"
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target drafts_bench quillmere-drafts quillmere-cli
  scripts/prepare-wine.sh "$PWD/build/windows/wineprefix" </dev/null >/dev/null 2>&1
  exec python3 bench/drafts_bench.py
fi
if [ "${1:-}" = cli ]; then
  shift
  bench/build_rust_peer.sh
  cmake --preset native-release >/dev/null
  cmake --build --preset native-release --target quillmere-cli rapidjson_floor
  exec python3 bench/cli_bench.py build/bench/rust-peer/target/release/peer_subtitles "$@"
fi
export QUILL_DISPLAY="${QUILL_DISPLAY:-:77}"
cmake --preset windows >/dev/null
cmake --build --preset windows --target extraction_bench paste_bench click_bench
scripts/prepare-wine.sh "$PWD/build/windows/wineprefix" </dev/null >/dev/null 2>&1
cmake --preset native-release >/dev/null
cmake --build --preset native-release --target extraction_bench
python3 bench/run.py "$@"
