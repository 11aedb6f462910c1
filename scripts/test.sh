#!/usr/bin/env bash
# Installs what is missing, builds both builds and runs their tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native
cmake --preset native-valgrind >/dev/null
cmake --build --preset native-valgrind
ctest --preset native-valgrind
# Each fuzz target runs for a while on its seeds; every input that ever failed is replayed.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz
cmake --preset windows >/dev/null
cmake --build --preset windows
# The prefix is made before CTest starts: the Wine services it leaves running must not inherit
# CTest's output pipes.
scripts/prepare-wine.sh "$PWD/build/windows/wineprefix" </dev/null >/dev/null 2>&1
ctest --preset windows
