#!/usr/bin/env bash
# Builds the benchmarks in their own folder and runs the transfer benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRADIO_BENCH=ON >/dev/null
cmake --build build-bench --target transfer_bench radiosim
QT_QPA_PLATFORM=offscreen ./build-bench/bench/transfer_bench "$@"
