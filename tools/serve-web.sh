#!/usr/bin/env bash
# Serves out/web (tools/build-web.sh) on 127.0.0.1 and prints its address. PORT=N picks the
# port (default 8080); HOST=0.0.0.0 serves the local network too (a tablet on the same Wi-Fi,
# see README).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f out/web/index.html ] || { echo "serve-web: no out/web yet; run tools/build-web.sh" >&2; exit 2; }
host=${HOST:-127.0.0.1}
port=${PORT:-8080}
echo "serve-web: http://$host:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind "$host" --directory out/web
