#!/usr/bin/env bash
# From a fresh clone to the running game: installs, builds and opens the game in a window. On a
# machine without a display it says so and plays the whole campaign headless with the player bot
# instead. Arguments go to rescuerig instead (e.g. `autoplay`, `sim SCRIPT`, `--level 3`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh >/dev/null
if [ $# -gt 0 ]; then
  exec build/rescuerig "$@"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display here, so the campaign plays headless (bash scripts/run.sh autoplay);" \
    "on a desktop this opens the game in a window" >&2
  exec build/rescuerig autoplay
fi
exec build/rescuerig
