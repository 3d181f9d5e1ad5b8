#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then a short run of
# every fuzz target on its seeds and what earlier runs found, so that a
# fault found once cannot come back unnoticed (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
# Every fuzz target, a few seconds each, on its seeds and the inputs of
# the faults found before (fuzz/corpus/<target>/found-*).
scripts/fuzz.sh 3
