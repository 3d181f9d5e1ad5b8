#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, libFuzzer) in build-fuzz/ and runs each of
# them for a while, one after the other:
#   scripts/fuzz.sh                    every target, 60 s each
#   scripts/fuzz.sh 600 engine         one target, ten minutes
#   scripts/fuzz.sh --skip engine 3    every target but the engine, 3 s each
#   scripts/fuzz.sh --keep-going 600   past findings: each kind is reported
#                                      once, with an input, and the run goes
#                                      on (libFuzzer's fork mode)
#   scripts/fuzz.sh --replay           the known findings (fuzz/findings/) on
#                                      today's code: which still fail
# A target starts from its seeds (fuzz/corpus/<target>, with the dictionary
# fuzz/<target>.dict if there is one) and from what earlier runs found
# (build-fuzz/corpus/<target>), where the new inputs it finds stay. The
# script prints each target's executions and findings, keeps the input of a
# finding in build-fuzz/findings/<target>/ and the run's log beside it, and
# exits non-zero when there was a finding. With --keep-going the findings
# are kinds of findings, listed with an input each.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
skip=()
targets=()
replay=false
keep_going=false
while [ $# -gt 0 ]; do
  case "$1" in
    --skip) IFS=', ' read -r -a more <<<"$2"; skip+=("${more[@]}"); shift 2 ;;
    --replay) replay=true; shift ;;
    --keep-going) keep_going=true; shift ;;
    [0-9]*) seconds="$1"; shift ;;
    *) targets+=("$1"); shift ;;
  esac
done

all=()
for source in fuzz/fuzz_*.cpp; do
  name=$(basename "$source" .cpp)
  all+=("${name#fuzz_}")
done
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
chosen=()
for target in "${targets[@]}"; do
  [ -f "fuzz/fuzz_$target.cpp" ] || { echo "No fuzz target '$target' (there are: ${all[*]})" >&2; exit 2; }
  for skipped in "${skip[@]+"${skip[@]}"}"; do
    [ "$target" = "$skipped" ] && continue 2
  done
  chosen+=("$target")
done

scripts/install-deps.sh fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKORDEL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j2 --target "${chosen[@]/#/fuzz_}" >/dev/null

if $replay; then
  still=0
  for target in "${chosen[@]}"; do
    for input in fuzz/findings/"$target"/*; do
      [ -f "$input" ] || continue
      if build-fuzz/fuzz/fuzz_"$target" "$input" >build-fuzz/replay.log 2>&1; then
        echo "$target: $(basename "$input"): passes now"
      else
        still=1
        why=$(grep -m1 -E '^==== FINDING|^SUMMARY|runtime error' build-fuzz/replay.log || true)
        echo "$target: $(basename "$input"): still fails: ${why:-see build-fuzz/replay.log}"
      fi
    done
  done
  exit $still
fi

# Inputs libFuzzer saved: crash-*, leak-*, timeout-*, oom-*.
saved_inputs() {
  find "$1" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l
}
# The kinds of findings reported with --keep-going, one a line.
reported_kinds() {
  if [ -f "$1/findings.txt" ]; then cut -f1 "$1/findings.txt" | sort -u; fi
}

found=0
for target in "${chosen[@]}"; do
  corpus="build-fuzz/corpus/$target"
  findings="build-fuzz/findings/$target"
  log="$findings/last-run.log"
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -print_final_stats=1 -timeout=30 -rss_limit_mb=2048 -artifact_prefix="$findings/")
  [ -f "fuzz/$target.dict" ] && options+=("-dict=fuzz/$target.dict")
  if $keep_going; then
    options+=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
    rm -f "$findings/findings.txt"
  fi
  before=$(saved_inputs "$findings")
  status=0
  KORDEL_FUZZ_REPORT_ONLY=$($keep_going && echo 1 || echo 0) KORDEL_FUZZ_REPORT_DIR="$findings" \
    build-fuzz/fuzz/fuzz_"$target" "${options[@]}" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  # The final count, or in fork mode the last progress line's.
  runs=$(sed -n -e 's/^stat::number_of_executed_units: *//p' -e 's/^#\([0-9]*\): cov:.*/\1/p' "$log" | tail -n 1)
  crashes=$(( $(saved_inputs "$findings") - before ))
  if $keep_going; then
    kinds=$(reported_kinds "$findings" | wc -l)
    echo "$target: ${runs:-0} executions, $((kinds + crashes)) findings"
    if [ $((kinds + crashes)) -gt 0 ]; then
      found=1
      reported_kinds "$findings" | sed 's/^/  /'
      if [ "$crashes" -gt 0 ]; then
        echo "  $crashes inputs that crashed the target (crash-*, leak-*, timeout-*, oom-*)"
      fi
      echo "  inputs in $findings/, log in $log"
    fi
    continue
  fi
  if [ "$status" -ne 0 ] && [ "$crashes" -eq 0 ]; then
    crashes=1 # it ended badly without saving an input: the log says why
  fi
  echo "$target: ${runs:-0} executions, $crashes findings"
  if [ "$crashes" -gt 0 ]; then
    found=1
    grep -m1 -E '^==== FINDING|^SUMMARY|runtime error' "$log" | sed 's/^/  /' || true
    echo "  inputs in $findings/, log in $log"
  fi
done
exit $found
