#!/usr/bin/env bash
# Usage: xvfb_screenshot.sh CHECKER OUT.png COMMAND [ARGS...]
# Runs COMMAND in a window under Xvfb (it must write OUT.png), then has CHECKER confirm the
# picture is 540x960 and not one flat colour. Exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail
checker=$1
out=$2
shift 2
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "window test: xvfb-run is not installed (package xvfb); skipping"
  exit 77
fi
# LANEBEAT_KEEP_LOADED (the sanitizer build's tests set it): preload that library into COMMAND, so
# the libraries it unloads stay mapped for the leak check at exit (tools/keep_loaded).
keep=()
if [ -n "${LANEBEAT_KEEP_LOADED:-}" ]; then
  if [ ! -f "$LANEBEAT_KEEP_LOADED" ]; then
    echo "window test: $LANEBEAT_KEEP_LOADED is missing; build the target lanebeat_keep_loaded"
    exit 1
  fi
  # Preloaded ahead of the sanitizer runtime, which must then not insist on coming first.
  keep=(env "LD_PRELOAD=$LANEBEAT_KEEP_LOADED${LD_PRELOAD:+:$LD_PRELOAD}"
        "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
fi
rm -f "$out"
# Mesa's software rasteriser: the build machines have no GPU.
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" "${keep[@]}" "$@"
"$checker" --check "$out" 540 960
