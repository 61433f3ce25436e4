#!/usr/bin/env bash
# From a fresh clone to the running game: installs, builds and plays the example scripts
# headless (pass your own scripts to play those instead).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh >/dev/null
if [ $# -gt 0 ]; then
  exec build/rescuerig sim "$@"
fi
exec build/rescuerig sim docs/examples/*.sim
