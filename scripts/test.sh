#!/usr/bin/env bash
# Installs, builds and runs every test: unit tests, content validation, simulator scripts,
# pictures of play, the web build played in a headless browser, and each fuzz target for 20 s
# (when clang is there: scripts/fuzz.sh).
# --asan builds and tests with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=$(bash scripts/build.sh "$@" | tail -1)
bash scripts/web.sh >/dev/null  # the page that the web test plays in a headless browser
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
# Each fuzz target a short while, so an input that crashes a reader fails the run.
if command -v clang++ >/dev/null; then bash scripts/fuzz.sh 20; fi
