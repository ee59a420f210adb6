#!/usr/bin/env bash
# Sets up, builds and runs the benchmark suite; prints one table. --quick stops at 10 MB.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAGSMITH_BENCH=ON >/dev/null
cmake --build "$root/build-bench" --target tagsmith tagsmith_bench minimal_window
export QT_QPA_PLATFORM=offscreen
exec "$root/build-bench/bench/tagsmith_bench" --editor "$root/build-bench/tagsmith" \
    --minimal "$root/build-bench/bench/minimal_window" "$@"
