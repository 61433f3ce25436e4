#!/usr/bin/env bash
# Configures and builds into build/ (or build-asan/ with --asan).
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--asan" ]; then
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DRR_SANITIZE=ON -DRR_BUILD_BENCH=OFF)
fi
# Bullet and fmt as static archives from Debian's sources, built once into the library cache that
# web.sh uses too; where they cannot be built (no source index to reach), the build links
# Debian's shared libraries instead.
cache=${RR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rescuerig-web}
if ! native=$(mkdir -p "$cache" && (flock 9 && bash scripts/native-libs.sh "$cache" "$(nproc)") 9>"$cache/lock" |
  paste -sd ';'); then
  echo "build.sh: Bullet and fmt could not be built from Debian's sources: linking their shared libraries" >&2
  native=""
fi
cmake -S . -B "$dir" "${flags[@]}" "-DRR_NATIVE_LIBS=$native" >/dev/null
cmake --build "$dir" -j"$(nproc)"
echo "$dir"
