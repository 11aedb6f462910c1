#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix $1 (created on first use) and exits with its
# exit code:
#   wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
here="$(dirname "$0")"
prefix="$1"
shift
"$here/prepare-wine.sh" "$prefix"
source "$here/wine-env.sh" "$prefix"
# The program's output goes through a file: a Wine process that the program starts and that
# lives on must not keep the caller's pipes open.
output="$(mktemp)"
trap 'rm -f "$output"' EXIT
status=0
wine "$@" </dev/null >"$output" 2>&1 || status=$?
cat "$output"
exit "$status"
