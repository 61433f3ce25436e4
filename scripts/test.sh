#!/usr/bin/env bash
# Installs, builds and runs every test: unit tests, content validation and simulator scripts.
# --asan builds and tests with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=$(bash scripts/build.sh "$@" | tail -1)
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
