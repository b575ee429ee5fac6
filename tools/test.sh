#!/usr/bin/env bash
# Installs what is missing, builds Lanebeat with AddressSanitizer and UndefinedBehaviorSanitizer
# (warnings are errors here), and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-deps.sh
# One compile job per core, but no more than memory allows (a sanitizer compile takes ~1 GB).
jobs=$(nproc 2>/dev/null || echo 4)
mem_jobs=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo 2>/dev/null || echo "$jobs")
[ "$mem_jobs" -ge 1 ] 2>/dev/null || mem_jobs=1
[ "$jobs" -gt "$mem_jobs" ] && jobs=$mem_jobs
cmake -S . -B build-test -G Ninja -DLANEBEAT_SANITIZE=ON -DLANEBEAT_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test -j "$jobs" --output-on-failure --timeout 600 "$@"
