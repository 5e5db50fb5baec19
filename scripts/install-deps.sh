#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need. Safe to run again.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
    libbox2d-dev libpugixml-dev libsqlite3-dev libcurl4-openssl-dev libpng-dev libvorbis-dev
    libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
