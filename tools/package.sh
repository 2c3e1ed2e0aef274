#!/usr/bin/env bash
# Builds the Debian package of the game from a build folder (default: build) and checks it
# with lintian. Prints the package's path. lintian missing: says so and skips the check.
# Install it with: apt-get install ./build/kitchen_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${KITCHEN_JOBS:-$(nproc)}
cmake --build "$build" -j "$jobs" --target kitchen kitchen_icons kitchen_docs
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/kitchen_*.deb | head -n 1)
echo "package: $deb ($(du -h "$deb" | cut -f1))"
dpkg-deb --field "$deb" Depends
if command -v lintian >/dev/null; then
  # Errors fail the check; warnings and notes are printed for the reader.
  if ! lintian --fail-on error "$deb"; then
    echo "lintian found errors in $deb"
    exit 1
  fi
  echo "lintian: no errors"
else
  echo "SKIPPED: lintian is not installed (Debian package lintian); the package was not checked"
fi
