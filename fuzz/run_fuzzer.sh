#!/usr/bin/env bash
# Runs one libFuzzer target.
#   run_fuzzer.sh replay TARGET DIR            runs every input kept in DIR once
#   run_fuzzer.sh fuzz TARGET WORK DIR...      fuzzes for QUILL_FUZZ_SECONDS (30 by default),
#                                              starting from the inputs in each DIR; new inputs go
#                                              to WORK/corpus, a failing one to WORK/findings;
#                                              fuzz/TARGET.dict, where there is one, lends tokens
set -euo pipefail
mode=$1 target=$2
shift 2
export UBSAN_OPTIONS=print_stacktrace=1:${UBSAN_OPTIONS:-}

case $mode in
  replay)
    shopt -s nullglob
    inputs=("$1"/*)
    if [ ${#inputs[@]} -eq 0 ]; then
      echo "no regression inputs in $1"
      exit 0
    fi
    exec "$target" -timeout=10 "${inputs[@]}"
    ;;
  fuzz)
    work=$1
    shift
    mkdir -p "$work/corpus" "$work/findings"
    dirs=()
    for dir in "$@"; do [ -d "$dir" ] && dirs+=("$dir"); done
    options=(-max_total_time="${QUILL_FUZZ_SECONDS:-30}" -timeout=10 -print_final_stats=1
             -artifact_prefix="$work/findings/")
    dictionary="$(dirname "$0")/$(basename "$target").dict"
    [ -f "$dictionary" ] && options+=(-dict="$dictionary")
    exec "$target" "${options[@]}" "$work/corpus" "${dirs[@]}"
    ;;
  *)
    echo "usage: $0 replay TARGET DIR | fuzz TARGET WORK DIR..." >&2
    exit 2
    ;;
esac
