#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs them.
#   tools/fuzz.sh                 every target for 30 seconds each, side by side
#   tools/fuzz.sh all 120         every target for 2 minutes each
#   tools/fuzz.sh scene 600       one target (scene, prefs, animation, script, dishlook) for 10 minutes
# Each run starts from the corpus kept in fuzz/corpus/TARGET (read only) plus the inputs found
# by earlier runs in build-fuzz/corpus/TARGET. Exits 1 on any finding: the input that caused it
# is saved in build-fuzz/findings/TARGET/ (replay it with build-fuzz/fuzz/fuzz_TARGET FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(scene prefs animation script dishlook)
if [ $# -ge 1 ] && [ -n "$1" ] && [ "$1" != all ]; then targets=("$1"); fi
seconds=${2:-30}
jobs=${FUZZ_BUILD_JOBS:-$(nproc)}

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKITCHEN_FUZZ=ON -DKITCHEN_SDL=OFF \
  -DKITCHEN_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/fuzz/ubsan.supp"
run() {
  local t=$1 log=build-fuzz/fuzz-$1.log
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
  # A fixed seed (FUZZ_SEED, 1 unless given) makes a short run walk the same inputs each time, so
  # the test command's 30 s repeat what was seen; give another seed for a new walk.
  if build-fuzz/fuzz/fuzz_"$t" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -max_len=1048576 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t/" "build-fuzz/corpus/$t" "fuzz/corpus/$t" \
    >"$log" 2>&1; then
    echo "fuzz $t: no finding in ${seconds} s ($(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') inputs)"
  else
    echo "fuzz $t: FINDING (see $log and build-fuzz/findings/$t/)"
    tail -40 "$log"
    return 1
  fi
}
pids=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
