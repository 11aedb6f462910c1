#!/usr/bin/env bash
# Takes a picture of the drafts window under Xvfb, with a few example projects listed and one of
# them previewed: scripts/screenshot-drafts.sh [PICTURE.png] [DPI]
# (build/quillmere-drafts.png at 96 DPI by default; 144 is a scale of 150%).
# Needs the Windows build (scripts/run.sh or scripts/test.sh made it). The display is the tests'
# one unless QUILL_DISPLAY names another.
set -euo pipefail
picture="$(realpath -m "${1:-$(dirname "$0")/../build/quillmere-drafts.png}")"
dpi="${2:-96}"
cd "$(dirname "$0")/.."
prefix="$PWD/build/windows/wineprefix"
scripts/prepare-wine.sh "$prefix"
source scripts/wine-env.sh "$prefix"

# The example projects: the command line's test drafts in an editor's drafts folder.
demo="$(mktemp -d)"
drafts="$demo/Local/Editor/User Data/Projects/com.lveditor.draft"
fixtures="$PWD/tests/fixtures/cli"
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
json_path() { windows_path "$1" | sed 's/\\/\\\\/g'; }
store=""
add_project() {  # folder, name, draft, duration in seconds, modified (seconds since 1970)
  mkdir -p "$drafts/$1"
  cp "$fixtures/$3" "$drafts/$1/draft_content.json"
  printf '{"draft_name":"%s"}' "$2" >"$drafts/$1/draft_meta_info.json"
  store="$store${store:+,}{\"draft_name\":\"$2\",\"draft_fold_path\":\"$(json_path "$drafts/$1")\","
  store="$store\"draft_json_file\":\"$(json_path "$drafts/$1/draft_content.json")\","
  store="$store\"tm_duration\":$(($4 * 1000000)),\"tm_draft_modified\":$(($5 * 1000000))}"
}
add_project travel "海边旅行 第2集" projects/旅行日记/draft_content.json 94 1765500000
add_project channel "频道开场 欢迎片头" plain-content.json 610 1765400000
add_project song "古诗朗读 配乐版" tagged-content.json 188 1765300000
add_project bilingual "双语访谈 精剪" bilingual-json-content.json 1325 1765200000
add_project kinds "海边日记 字幕与歌词" kinds.json 12 1765450000
add_project locked "新年 vlog" bad/encrypted.json 2710 1765100000
printf '{"all_draft_store":[%s]}' "$store" >"$drafts/root_meta_info.json"
mkdir -p "$demo/Roaming"

wine reg add 'HKCU\Software\Wine\AppDefaults\quillmere-drafts.exe\X11 Driver' /v Decorated /d N \
  /f </dev/null >/dev/null 2>&1
# Wine's system DPI, which the program then has for its monitor.
set_dpi() {
  wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
}
set_dpi "$dpi"
window=""
cleanup() {
  # The program runs under the batch file's command interpreter: its window's X client is closed,
  # which ends the program alone.
  if [ -n "$window" ]; then xkill -display "$DISPLAY" -id "$window" >/dev/null 2>&1 || true; fi
  kill "$program" 2>/dev/null || true
  set_dpi 96 || true
  rm -rf "$demo"
}
# Wine gives a program started from Linux its own LOCALAPPDATA and APPDATA: a batch file hands
# these on. The project given as argument is selected and previewed.
printf 'set LOCALAPPDATA=%s\r\nset APPDATA=%s\r\n"%s" "%s"\r\n' "$(windows_path "$demo/Local")" \
  "$(windows_path "$demo/Roaming")" \
  "$(windows_path "$PWD/build/windows/drafts_window/win/quillmere-drafts.exe")" \
  "$(windows_path "$drafts/kinds")" >"$demo/start.bat"
wine cmd /c "$(windows_path "$demo/start.bat")" </dev/null >/dev/null 2>&1 &
program=$!
trap cleanup EXIT
for _ in $(seq 100); do
  window="$(xwininfo -display "$DISPLAY" -root -tree 2>/dev/null | grep -m1 'Quillmere' | awk '{print $1}')" || true
  [ -n "$window" ] && break
  sleep 0.1
done
sleep 2  # time to read the projects and paint
geometry="$(xwininfo -display "$DISPLAY" -id "$window")"
x="$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")"
y="$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")"
width="$(awk '/Width:/ {print $2}' <<<"$geometry")"
height="$(awk '/Height:/ {print $2}' <<<"$geometry")"
import -display "$DISPLAY" -window root -crop "${width}x${height}+${x}+${y}" +repage "$picture"
echo "$picture"
