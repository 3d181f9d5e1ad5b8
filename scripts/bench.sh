#!/usr/bin/env bash
# Benchmark: prints the median of several runs of each of
#   sort   sorting 1000 rows in the phone book grid;
#   load   loading a 250-position SIM from the gate simulator at 19200 Bd;
#   save   saving the same SIM back (with its read-back);
#   gate   writing a model 8 gate's settings (13 PARAM entries, the event
#          monitors and their read-back) from the GATE group's Save button;
#   sms    saving the six SMS slots (with the listing after it);
#   gates  `KordelSet --batch write-gate` on four simulated gates at once
#          against the same on one, and the ratio of the two;
#   trace  the gate write with the wire trace (--trace) off and on in turn;
#   memo   a million lines into the Monitor memo: memory as they come;
# and sets load, save, gate and sms against their floors: the whole
# protocol's (the fixed waits, every byte both ways at 19200 Bd, and the
# receive timeout of the tool's UART after each answer) and the simulator's
# own (the same, when the simulator paces both ways).
#   scripts/bench.sh                 all of them, 5 runs each
#   scripts/bench.sh --runs 9 save   one of them, more runs
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j2 --target kordel-bench kordel-gatesim KordelSet >/dev/null
if [ "${*: -1}" = memo ]; then
  cmake --build build -j2 --target kordel-bench-memo >/dev/null
  QT_QPA_PLATFORM=offscreen build/tests/kordel-bench-memo 2> >(grep -v '^QStandardPaths' >&2)
  exit
fi
QT_QPA_PLATFORM=offscreen build/tests/kordel-bench "$@" 2> >(grep -v '^QStandardPaths' >&2)
