#!/usr/bin/env bash
# Installs what is missing, builds Lanebeat and runs it: in a window when a display exists,
# otherwise one headless run of the first song with the autopilot, printing its result.
# It builds only what playing needs (the game, its content, the content server), optimised; the
# benchmarks build from the same tree on request (cmake --build build --target UiLayout_bench).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-deps.sh
# One compile job per core, but no more than memory allows (a sanitizer compile takes ~1 GB).
jobs=$(nproc 2>/dev/null || echo 4)
mem_jobs=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo 2>/dev/null || echo "$jobs")
[ "$mem_jobs" -ge 1 ] 2>/dev/null || mem_jobs=1
[ "$jobs" -gt "$mem_jobs" ] && jobs=$mem_jobs
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs" --target lanebeat lanebeat_generated_content content_server
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/lanebeat "$@"
else
  exec ./build/lanebeat --headless --autoplay "$@"
fi
