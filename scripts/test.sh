#!/usr/bin/env bash
# Builds and runs every test: the debug build, then the same suite under address and
# undefined-behaviour sanitizers. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

werror=OFF
extra=()
if [ "${CI:-}" = "true" ]; then
    werror=ON
    # Nobody attaches a debugger in CI: leaving out debug info makes the debug build a good deal
    # quicker on a small machine. The sanitizer build keeps its line tables for its reports.
    extra=(-DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0)
fi

for preset in dev asan; do
    echo "== $preset build"
    # Benchmarks are built and run from the release preset, not here.
    cmake --preset "$preset" -DSKYHOP_WERROR=$werror -DSKYHOP_BENCH=OFF "${extra[@]}" >/dev/null
    cmake --build --preset "$preset"
    echo "== $preset tests"
    ctest --preset "$preset" -j "$(nproc)"
done
