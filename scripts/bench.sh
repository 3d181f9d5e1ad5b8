#!/usr/bin/env bash
# Phone book benchmark: prints the median of several runs of each of
#   sorting 1000 rows in the grid;
#   loading a 250-position SIM from the gate simulator at 19200 Bd;
#   saving the same SIM back (with its read-back);
# and sets load and save against their floors: the whole protocol's (the
# fixed waits, every byte both ways at 19200 Bd, and the receive timeout of
# the tool's UART after each answer) and the simulator's own (the same, when
# the simulator paces both ways).
#   scripts/bench.sh                 all three, 5 runs each
#   scripts/bench.sh --runs 9 save   one of them, more runs
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j2 --target kordel-bench kordel-gatesim >/dev/null
QT_QPA_PLATFORM=offscreen build/tests/kordel-bench "$@" 2> >(grep -v '^QStandardPaths' >&2)
