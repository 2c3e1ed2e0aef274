#!/usr/bin/env bash
# Builds everything and runs every test: a normal build; the Debian package; the browser build
# played in chromium (tests/web); one under AddressSanitizer and UndefinedBehaviorSanitizer;
# one under ThreadSanitizer (clang); and the fuzz targets (clang, libFuzzer) for 30 seconds
# each, which run while the ThreadSanitizer build is made. ctest includes the kill test of the
# preference store and the monkey runs (5 seeds x 10 simulated minutes, memory checked in the
# normal build).
set -euo pipefail
cd "$(dirname "$0")/.."
# KITCHEN_JOBS=N builds and tests with N parallel jobs instead of one per core (a small
# machine: each compile job may take 1.4 GB; see README, "Parallel jobs and memory").
jobs=${KITCHEN_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "KITCHEN_JOBS must be a whole number of jobs from 1 up, not \"$jobs\"" >&2
  exit 2
fi
echo "building and testing with $jobs parallel jobs"
started=$SECONDS
step() { echo "== $1 (at $((SECONDS - started)) s)"; }
# A failed step ends the script: the background fuzz job (its own process group, so the
# fuzz targets it started go with it) is ended too, not left running.
fuzz=
stop_background() {
  if [ -n "$fuzz" ] && kill -0 "$fuzz" 2>/dev/null; then
    kill -- -"$fuzz" 2>/dev/null || true
    wait "$fuzz" 2>/dev/null || true
  fi
}
trap stop_background EXIT

step "normal build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

step "Debian package: build and lintian"
bash tools/package.sh build

step "browser tests: the web build (emscripten) played in chromium"
web_started=$SECONDS
KITCHEN_JOBS=$jobs bash tools/build-web.sh
(cd tests/web && npm ci --no-audit --no-fund && npm test)
echo "browser tests took $((SECONDS - web_started)) s"

step "AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKITCHEN_SANITIZE=ON -DKITCHEN_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs"

step "fuzz targets: build, then 30 s each in the background"
mkdir -p build-fuzz
FUZZ_BUILD_JOBS=$jobs setsid bash tools/fuzz.sh all 30 >build-fuzz/run.log 2>&1 &
fuzz=$!

step "ThreadSanitizer build and tests"
CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKITCHEN_TSAN=ON -DKITCHEN_BENCH=OFF
cmake --build build-tsan -j "$jobs"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tools/tsan.supp" \
  ctest --test-dir build-tsan --output-on-failure -j "$jobs"

step "waiting for the fuzz targets"
if ! wait "$fuzz"; then
  cat build-fuzz/run.log
  echo "fuzzing found a problem (see above)"
  exit 1
fi
grep "^fuzz " build-fuzz/run.log
step "all passed"
