#!/usr/bin/env bash
# Builds the game and plays content/scripts/demo.txt, parental-gate.txt and grown-ups.txt headless, writing
# a screenshot of every screen to out/screenshots (no display or sound card needed).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target kitchen
rm -rf out/screenshots
mkdir -p out/screenshots
./build/app/kitchen --headless --script content/scripts/demo.txt --screenshots out/screenshots
./build/app/kitchen --headless --script content/scripts/parental-gate.txt --screenshots out/screenshots
./build/app/kitchen --headless --script content/scripts/grown-ups.txt --screenshots out/screenshots
echo "screenshots in $(pwd)/out/screenshots:"
ls out/screenshots
