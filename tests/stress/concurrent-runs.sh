#!/usr/bin/env bash
# A busy payroll office on one shared data folder: RUNS kalvino-calc runs started together on a
# fresh data directory, all printing the same employee's report into one report folder, ROUNDS
# times. Every run must succeed, Settings.db must never be left empty and stay readable, and
# every run's report must be there: none replaced, none lost.
# usage: tests/stress/concurrent-runs.sh KALVINO_CALC [ROUNDS] [RUNS]   (default 100 rounds of 4)
set -euo pipefail
calc=$1
rounds=${2:-100}
runs=${3:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "concurrent-runs: round $1: $2" >&2
  exit 1
}

for round in $(seq "$rounds"); do
  data="$work/data-$round"
  reports="$work/reports-$round"
  pids=()
  for run in $(seq "$runs"); do
    printf '{"age":30,"salary":%d,"employee":"Same Employee"}\n' $((10000 + run)) >"$work/in-$run.jsonl"
    "$calc" monthly --data-dir "$data" --in "$work/in-$run.jsonl" --out "$work/out-$run.jsonl" \
      --report-dir "$reports" 2>"$work/err-$run" &
    pids+=($!)
  done
  for k in "${!pids[@]}"; do
    wait "${pids[$k]}" || fail "$round" "run $((k + 1)) exited $?: $(cat "$work/err-$((k + 1))")"
  done
  [ -s "$data/Settings.db" ] || fail "$round" "Settings.db is missing or empty"
  for run in $(seq "$runs"); do
    grep -q '"ok":true' "$work/out-$run.jsonl" || fail "$round" "run $run computed nothing"
  done
  made=$(find "$reports" -name '0001-Same_Employee*.pdf' | wc -l)
  [ "$made" -eq "$runs" ] || fail "$round" "$made reports for $runs runs"
  # The store the runs made together reads back in a later run.
  echo '{"salary":10000}' | "$calc" monthly --data-dir "$data" >/dev/null || fail "$round" "Settings.db unreadable"
done
echo "concurrent-runs: $rounds rounds of $runs runs, all good"
