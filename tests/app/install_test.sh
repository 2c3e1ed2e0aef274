#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the demo with the installed program from
# another working folder: it must find its content from its own location. Then checks the menu
# entry and the AppStream metadata with their validators where they are installed.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
"$prefix/bin/kitchen" --version
"$prefix/bin/kitchen" --headless --script "$prefix/share/kitchen/scripts/demo.txt" \
  --screenshots "$scratch/shots" >"$scratch/demo.log"
ls "$scratch/shots"/*.png >/dev/null
echo "installed kitchen played the demo from $PWD ($(ls "$scratch/shots" | wc -l) screenshots)"
for f in share/applications/org.kitchen.Kitchen.desktop share/metainfo/org.kitchen.Kitchen.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.kitchen.Kitchen.svg share/doc/kitchen/copyright; do
  test -f "$prefix/$f" || { echo "not installed: $f"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.kitchen.Kitchen.desktop"
  echo "desktop entry valid"
else
  echo "SKIPPED: desktop-file-validate is not installed (Debian package desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/org.kitchen.Kitchen.metainfo.xml"
else
  echo "SKIPPED: appstreamcli is not installed (Debian package appstream)"
fi
