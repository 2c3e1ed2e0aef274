#!/usr/bin/env bash
# Builds the browser version into out/web: index.html with kitchen-web.js (the page's side),
# kitchen.js + kitchen.wasm (the game, emscripten), content.js + content.data (every scene,
# sprite, sound and script, packed), the web app manifest with the game's icon, and sw.js (the
# service worker that keeps every file of this build for offline play).
# Serve it with tools/serve-web.sh. KITCHEN_JOBS=N sets the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KITCHEN_JOBS:-$(nproc)}
for tool in emcmake em++ node; do
  command -v "$tool" >/dev/null || { echo "build-web: $tool is missing (run tools/install-deps.sh)" >&2; exit 2; }
done
# emscripten's optimizer needs acorn, which Debian installs where its node does not look.
acorn=$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn$' || true)
if [ -n "$acorn" ]; then export NODE_PATH="$(dirname "$acorn")${NODE_PATH:+:$NODE_PATH}"; fi

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKITCHEN_SDL=OFF -DKITCHEN_BENCH=OFF -DKITCHEN_TESTS=OFF >build-web-configure.log 2>&1 \
  || { cat build-web-configure.log; exit 1; }
rm -f build-web-configure.log
cmake --build build-web -j "$jobs" --target kitchen_web

out=out/web
page=src/platform/web/page
rm -rf "$out"
mkdir -p "$out"
cp "$page/index.html" "$page/kitchen-web.js" "$page/manifest.webmanifest" build-web/app/kitchen.js \
  build-web/app/kitchen.wasm "$out/"
packager=$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py
[ -f "$packager" ] || packager=/usr/share/emscripten/tools/file_packager.py
python3 "$packager" "$out/content.data" --preload content@/content --js-output="$out/content.js" >/dev/null
cp content/sprites/logo_splash.svg "$out/icon.svg"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$out/icon.svg" -o "$out/icon-$size.png"
done

# The service worker names its cache after a hash of every other file, so a new build replaces
# the cache as a whole.
files=$(cd "$out" && ls | sort)
build=$(cd "$out" && cat $files | sha256sum | cut -c1-16)
list="[\"./\""
for f in $files; do list="$list, \"$f\""; done
list="$list]"
sed -e "s|@BUILD@|$build|" -e "s|@FILES@|$list|" "$page/sw.js" >"$out/sw.js"
echo "build-web: $out ready (build $build): $(du -sh "$out" | cut -f1)"
