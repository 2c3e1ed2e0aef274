#!/usr/bin/env bash
# Builds the game and starts it in a window. Without a display it says so and plays the demo
# script headless instead, writing its screenshots to out/screenshots.
# Arguments are passed on to kitchen (kitchen --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target kitchen
exec ./build/app/kitchen "$@"
