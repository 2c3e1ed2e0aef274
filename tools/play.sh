#!/usr/bin/env bash
# Builds the game and starts it in a window. Without a display it says so and plays the demo
# script headless instead, writing its screenshots to out/screenshots.
# Arguments are passed on to kitchen (kitchen --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# KITCHEN_JOBS=N builds with N parallel jobs (default: one per core), as in tools/test-all.sh.
jobs=${KITCHEN_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "KITCHEN_JOBS must be a whole number of jobs from 1 up, not \"$jobs\"" >&2
  exit 2
fi
cmake --build build -j "$jobs" --target kitchen
exec ./build/app/kitchen "$@"
