#!/usr/bin/env bash
# Usage: screenshot_test.sh LANEBEAT RENDER_SMOKE OUT.png DATA_DIR
# Photographs the engine demo scene in a real window under Xvfb and checks the picture.
# Exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail
game=$1
checker=$2
out=$3
data=$4
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "screenshot test: xvfb-run is not installed (package xvfb); skipping"
  exit 77
fi
rm -f "$out"
# Mesa's software rasteriser: the build machines have no GPU.
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$game" --scene EngineDemo --frames 60 --data-dir "$data" --screenshot "$out"
"$checker" --check "$out" 540 960
