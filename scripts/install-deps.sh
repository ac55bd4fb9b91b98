#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with. Safe to run again.
# clang builds the game and the tests; its runtime library holds the sanitizers and libFuzzer.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev mold clang-format
  libsdl2-dev libepoxy-dev libstb-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev
  libopenal-dev libsndfile1-dev
  libfreetype-dev libfontconfig-dev libharfbuzz-dev fonts-noto-core fonts-noto-cjk
  nlohmann-json3-dev libsimdjson-dev libxml2-dev
  libssl-dev libcurl4-openssl-dev libcpp-httplib-dev
  libsqlite3-dev
  libspdlog-dev libfmt-dev libcli11-dev
  libsecret-1-dev
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && { echo "install-deps: all packages present"; exit 0; }

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "install-deps: installed ${missing[*]}"
