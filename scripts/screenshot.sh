#!/usr/bin/env bash
# Takes a picture of the tool's window under Xvfb: scripts/screenshot.sh [PICTURE.png]
# (build/quillmere.png by default).
# Needs the Windows build (scripts/run.sh or scripts/test.sh made it). The display is the tests'
# one unless QUILL_DISPLAY names another.
set -euo pipefail
picture="$(realpath -m "${1:-$(dirname "$0")/../build/quillmere.png}")"
cd "$(dirname "$0")/.."
prefix="$PWD/build/windows/wineprefix"
scripts/prepare-wine.sh "$prefix"
source scripts/wine-env.sh "$prefix"
# Xvfb has no window manager: Wine draws the frame and caption itself.
wine reg add 'HKCU\Software\Wine\AppDefaults\quillmere.exe\X11 Driver' /v Decorated /d N /f \
  </dev/null >/dev/null 2>&1
wine build/windows/app/quillmere.exe </dev/null >/dev/null 2>&1 &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  xwininfo -display "$DISPLAY" -name Quillmere >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1  # time to paint
# The window's outer rectangle on the 1920 x 1080 screen.
import -display "$DISPLAY" -window root -crop 990x554+465+263 +repage "$picture"
echo "$picture"
