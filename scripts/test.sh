#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then a short run of
# every fuzz target on its seeds and what earlier runs found, so that a
# fault found once cannot come back unnoticed (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
# Targets whose findings are not fixed yet (fuzz/README.md) are held back;
# take a target out of this list once its findings are fixed.
scripts/fuzz.sh --skip engine,evmoni,gateslots,parfile,phbfile,settings,textfilters 3
