#!/usr/bin/env bash
# The game in a web page. `bash scripts/web.sh` installs what is missing, builds the libraries
# once into a cache folder (reused by every later run and every worktree), builds the game into
# build-web/ and prints the page's path. `bash scripts/web.sh serve [PORT]` then serves the page
# on 127.0.0.1 (port 8080 unless told) for a browser.
#
# The cache is $RR_WEB_CACHE, else $XDG_CACHE_HOME/rescuerig-web, else ~/.cache/rescuerig-web.
set -euo pipefail
cd "$(dirname "$0")/.."

page=build-web/page
if [ "${1:-}" = "serve" ]; then
    [ -f "$page/rescuerig.wasm" ] || { echo "web.sh: no page built yet: bash scripts/web.sh" >&2; exit 1; }
    exec node web/serve.mjs "$page" "${2:-8080}"
fi

bash scripts/setup.sh
cache=${RR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rescuerig-web}
mkdir -p "$cache"
jobs=$(nproc)
# Debian's emscripten finds Debian's acorn only there, whatever node is first on the PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# One build of the libraries at a time, however many worktrees ask.
exec 9>"$cache/lock"
flock 9
libs=$(bash scripts/web-libs.sh "$cache" "$jobs" | paste -sd ';')
flock -u 9

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release "-DRR_WEB_LIBS=$libs" >/dev/null
cmake --build build-web -j"$jobs"
echo "$page/index.html"
