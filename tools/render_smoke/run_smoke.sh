#!/usr/bin/env bash
# Usage: run_smoke.sh RENDER_SMOKE OUT.png. Exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail
smoke=$1
out=$2
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "render_smoke: xvfb-run is not installed (package xvfb); skipping the window test"
  exit 77
fi
rm -f "$out"
# Mesa's software rasteriser: there is no GPU on the build machines.
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$smoke" --out "$out"
"$smoke" --check "$out" 540 960
