#!/usr/bin/env bash
# What each translation unit costs to compile: seconds and peak memory of its compile command
# run alone (/usr/bin/time), so the figures do not depend on how many jobs run beside it.
#   tools/compile-costs.sh                  app/ and src/ at -O2 (build-costs, Release)
#   tools/compile-costs.sh tests 20         the test and bench files, the 20 dearest
#   COSTS_BUILD_TYPE=RelWithDebInfo tools/compile-costs.sh
# Prints the dearest files by time, then by memory, and the dearest of each with its figures.
# Compare with the figures in README's "Parallel jobs and memory"; the machine's load shows in
# the times (run it on a quiet machine, or twice and take the smaller).
set -euo pipefail
cd "$(dirname "$0")/.."
which=${1:-sources}
most=${2:-10}
type=${COSTS_BUILD_TYPE:-Release}
dir=build-costs-$type

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$dir" -j "${KITCHEN_JOBS:-$(nproc)}" >/dev/null

if [ "$which" = tests ]; then pattern='^(tests|bench)/'; else pattern='^(app/|CMakeFiles/|src/)'; fi
out=$(mktemp)
trap 'rm -f "$out" "$out.cmd"' EXIT
cd "$dir"
for target in $(ninja -t targets all | awk -F: '{print $1}' | grep '\.o$' | grep -E "$pattern"); do
  ninja -t commands "$target" | tail -1 >"$out.cmd"
  figures=$(/usr/bin/time -f '%e %M' bash "$out.cmd" 2>&1 >/dev/null | tail -1)
  echo "$figures $target" >>"$out"
done
echo "by time (seconds, peak KB):"
sort -rn "$out" | head -n "$most"
echo "by memory (seconds, peak KB):"
sort -k2 -rn "$out" | head -n "$most"
