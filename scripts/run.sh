#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kordel Set.
#
# Without a gate configured (no Port in build/src/KordelSet.ini, or that port
# is not there) the tool runs against the gate simulator, reached as COM50.
#   scripts/run.sh           simulator unless a gate is configured
#   scripts/run.sh --gate    never the simulator: use the configured port or ask
#   scripts/run.sh --sim     always the simulator
#   KORDEL_SIM_MODEL=9 scripts/run.sh   simulate another gate model (3, 6, 7, 8, 9)
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-auto}"
scripts/install-deps.sh
# Only what runs here, the tool and the simulator: not the tests (scripts/build.sh).
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j"$(nproc)" --target KordelSet kordel-gatesim

tool="$PWD/build/src/KordelSet"
settings="$PWD/build/src/KordelSet.ini"
simulator="$PWD/build/tools/kordel-gatesim"
# The tool keeps firm.par and blank.phb in its working folder.
workdir="$PWD/build/run"
mkdir -p "$workdir"

gate_configured() {
  [ -f "$settings" ] || return 1
  local port
  port=$(sed -n 's/^[[:space:]]*[Pp][Oo][Rr][Tt][[:space:]]*=[[:space:]]*\([0-9]\+\).*/\1/p' "$settings" | head -n 1)
  [ -n "$port" ] && [ "$port" -gt 0 ] || return 1
  local device
  device=$(sed -n "s/^[[:space:]]*[Cc][Oo][Mm]$port[[:space:]]*=[[:space:]]*\(.*\)$/\1/p" "$settings" | head -n 1)
  if [ -z "$device" ]; then
    # The tool's numbering rule (src/link/PortMap.h); keep the two alike.
    if [ "$port" -le 8 ]; then device="/dev/ttyS$((port - 1))"
    elif [ "$port" -le 24 ]; then device="/dev/ttyUSB$((port - 9))"
    elif [ "$port" -le 40 ]; then device="/dev/ttyACM$((port - 25))"
    fi
  fi
  [ -n "$device" ] && [ -e "$device" ]
}

if [ "$mode" = "--gate" ] || { [ "$mode" = "auto" ] && gate_configured; }; then
  cd "$workdir"
  exec "$tool"
fi

rundir="${XDG_RUNTIME_DIR:-/tmp}/kordelset-sim-$(id -u)"
mkdir -p "$rundir"
"$simulator" --model "${KORDEL_SIM_MODEL:-8}" --link "$rundir/gate" --control "$rundir/control" --verbose \
  >"$rundir/device" 2>"$rundir/dialogue.log" &
sim_pid=$!
trap 'kill $sim_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "$rundir/gate" ] && break; sleep 0.1; done
echo "Gate simulator on $(head -n 1 "$rundir/device") (COM50); faults: echo 'ring' > $rundir/control"
cd "$workdir"
"$tool" --port 50 --port-map "50=$rundir/gate"
