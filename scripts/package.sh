#!/usr/bin/env bash
# Makes the release archives in build/packages/: quillmere-VERSION-win32.zip from the Windows
# build and quillmere-VERSION-linux-x86_64.tar.gz from the optimised native build (configured and
# built here if needed; the sanitized test build's libraries are no release).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows >/dev/null
cmake --build --preset windows
cmake --preset native-release >/dev/null
cmake --build --preset native-release
cpack --preset windows
cpack --preset native-release
ls build/packages/quillmere-*
