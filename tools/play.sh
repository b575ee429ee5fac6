#!/usr/bin/env bash
# Installs what is missing, builds Lanebeat and runs it: in a window when a display exists,
# otherwise one headless run of the first song with the autopilot, printing its result.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-deps.sh
jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$jobs"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/lanebeat "$@"
else
  exec ./build/lanebeat --headless --autoplay "$@"
fi
