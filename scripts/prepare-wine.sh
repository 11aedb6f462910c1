#!/usr/bin/env bash
# Creates the Wine prefix $1 once and keeps a persistent wineserver (with Wine's services) and an X
# display running for it, so that each Windows test process starts in milliseconds, not seconds.
# A prefix whose name ends in "-nocontrol" lacks the script control; one ending in "-noengine"
# lacks both the script control and the JScript engine.
set -euo pipefail
here="$(dirname "$0")"
source "$here/wine-env.sh" "$1"

# Everything started here outlives this script: it must hold none of the caller's descriptors
# (CTest waits for its output pipes to close) nor the prefix lock (fd 9).
detach() { "$@" </dev/null >/dev/null 2>&1 9>&- & }

mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
if ! xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
  detach setsid Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp
  for _ in $(seq 50); do xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && break; sleep 0.1; done
fi
if [ ! -f "$WINEPREFIX/.quillmere-ready" ]; then
  rm -rf "$WINEPREFIX"
  wineboot -i </dev/null >/dev/null 2>&1 9>&-
  case "$WINEPREFIX" in
    *-nocontrol) wine regsvr32 /u msscript.ocx </dev/null >/dev/null 2>&1 9>&- ;;
    *-noengine)
      wine regsvr32 /u msscript.ocx </dev/null >/dev/null 2>&1 9>&-
      wine regsvr32 /u jscript.dll </dev/null >/dev/null 2>&1 9>&-
      ;;
  esac
  wineserver -w 9>&-
  touch "$WINEPREFIX/.quillmere-ready"
fi
# Wine draws the caption buttons with its own symbol font, Marlett (Debian's fonts-wine), but this
# Wine looks for its fonts in a folder that does not exist; the prefix's font folder gets a link.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
if [ -d "$fonts" ] && [ ! -e "$fonts/marlett.ttf" ] && [ -f /usr/share/wine/fonts/marlett.ttf ]; then
  ln -s /usr/share/wine/fonts/marlett.ttf "$fonts/marlett.ttf"
fi
# An already running server refuses at once. A new one gets Wine's services started here, detached,
# rather than by the first test program, whose output pipes they would inherit.
if wineserver -p </dev/null >/dev/null 2>&1 9>&-; then
  wine cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
fi
