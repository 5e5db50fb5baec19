#!/usr/bin/env bash
# Builds and runs every test: the debug build, then the same suite under address and
# undefined-behaviour sanitizers. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

for preset in dev asan; do
    echo "== $preset build"
    # Benchmarks are built and run from the release preset, not here.
    cmake --preset "$preset" -DSKYHOP_WERROR=$werror -DSKYHOP_BENCH=OFF >/dev/null
    cmake --build --preset "$preset"
    echo "== $preset tests"
    ctest --preset "$preset" -j "$(nproc)"
done
