#!/usr/bin/env bash
# From a fresh clone to the running game: installs, builds and plays the whole campaign headless
# with the player bot. Arguments go to rescuerig instead (e.g. `sim SCRIPT`, `autoplay --level 3`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh >/dev/null
if [ $# -gt 0 ]; then
  exec build/rescuerig "$@"
fi
exec build/rescuerig autoplay
