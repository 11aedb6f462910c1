#!/usr/bin/env bash
# Builds the extraction benchmark on each build (the native one optimised and without sanitizers)
# and prints its figures as Markdown tables; arguments name the tables to print (extraction,
# memory, paste), none prints them all. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
export QUILL_DISPLAY="${QUILL_DISPLAY:-:77}"
cmake --preset windows >/dev/null
cmake --build --preset windows --target extraction_bench paste_bench click_bench
scripts/prepare-wine.sh "$PWD/build/windows/wineprefix" </dev/null >/dev/null 2>&1
cmake --preset native-release >/dev/null
cmake --build --preset native-release --target extraction_bench
python3 bench/run.py "$@"
