#!/usr/bin/env bash
# Installs, builds and runs every test: unit tests, content validation, simulator scripts,
# pictures of play, and the web build played in a headless browser.
# --asan builds and tests with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=$(bash scripts/build.sh "$@" | tail -1)
bash scripts/web.sh >/dev/null  # the page that the web test plays in a headless browser
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
