#!/usr/bin/env bash
# Installs what is missing, builds the Windows program and starts it under Wine. The window goes
# to the desktop's own display; without one, to the Xvfb display of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target quillmere
if [ -n "${DISPLAY:-}" ] && [ -z "${QUILL_DISPLAY:-}" ]; then export QUILL_DISPLAY="$DISPLAY"; fi
exec scripts/wine-run.sh "$PWD/build/windows/wineprefix" build/windows/app/quillmere.exe
