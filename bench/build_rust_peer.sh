#!/usr/bin/env bash
# Builds the command line's Rust peer (bench/peer_subtitles_rs) offline, with Debian's Rust
# toolchain and packaged crates, into build/bench/rust-peer/. Installs the packages when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cargo rustc librust-serde-dev librust-serde-derive-dev librust-serde-json-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
  sudo_if_needed apt-get update -qq
  DEBIAN_FRONTEND=noninteractive sudo_if_needed apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

# The sources are copied with their times, so that cargo's lock file stays out of the source
# tree and an unchanged peer is not built again. Cargo's home lies in the build tree too: its
# configuration replaces the crate registry with Debian's packaged crates, and nothing is fetched.
out=build/bench/rust-peer
mkdir -p "$out/src" "$out/cargo-home"
cp -p bench/peer_subtitles_rs/Cargo.toml "$out/"
cp -p bench/peer_subtitles_rs/src/*.rs "$out/src/"
cat >"$out/cargo-home/config.toml" <<'CONFIG'
[source.crates-io]
replace-with = "debian-packages"

[source.debian-packages]
directory = "/usr/share/cargo/registry"

[net]
offline = true
CONFIG
cd "$out"
CARGO_HOME="$PWD/cargo-home" RUSTC=/usr/bin/rustc /usr/bin/cargo build --release --quiet
