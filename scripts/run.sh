#!/usr/bin/env bash
# Installs what is missing, builds the Windows program and starts it under Wine: scripts/run.sh
# for the window, scripts/run.sh drafts [PROJECT...] for the drafts window. The window goes to the
# desktop's own display; without one, to the Xvfb display of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset windows >/dev/null
if [ -n "${DISPLAY:-}" ] && [ -z "${QUILL_DISPLAY:-}" ]; then export QUILL_DISPLAY="$DISPLAY"; fi
if [ "${1:-}" = drafts ]; then
  shift
  cmake --build --preset windows --target quillmere-drafts
  exec scripts/wine-run.sh "$PWD/build/windows/wineprefix" \
    build/windows/drafts_window/win/quillmere-drafts.exe "$@"
fi
cmake --build --preset windows --target quillmere
exec scripts/wine-run.sh "$PWD/build/windows/wineprefix" build/windows/app/quillmere.exe
