#!/usr/bin/env bash
# A CSV payroll in which some rows hold a long quoted cell with line breaks (a pasted note): the
# run's memory must stay a few chunks, as it does when the same cells stand unquoted, never grow
# with the file. Peak memory as bench/batch-memory measures it, the quoted file beside the
# unquoted one; the quoted may take at most 16 MB more than the unquoted.
# usage: tests/stress/quoted-cell-memory.sh KALVINO_CALC [LONG_ROWS] [ROWS] [CELL_KB]
#        (default 10 rows with a cell of 1024 KB among 3 000; the issue's case is 300 90000 1024)
set -euo pipefail
calc=$1
long=${2:-10}
rows=${3:-3000}
cell=${4:-1024}
[ -x /usr/bin/time ] || { echo "quoted-cell-memory: needs /usr/bin/time; skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# ASan's quarantine would keep what the run frees and hide what it holds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"
# The same payroll twice: the long cells quoted over many lines, and unquoted on one line.
cells="$(dirname "$0")/long-cells.awk"
awk -v long="$long" -v n="$rows" -v kb="$cell" -v quoted=1 -f "$cells" >"$work/quoted.csv"
awk -v long="$long" -v n="$rows" -v kb="$cell" -v quoted=0 -f "$cells" >"$work/plain.csv"
peak() { { /usr/bin/time -f %M "$calc" monthly --format csv --jobs 2 --data-dir "$work/data" --in "$1" \
  --out "$work/out" 2>&1 >/dev/null || true; } | tail -1; }
quoted=$(peak "$work/quoted.csv")
plain=$(peak "$work/plain.csv")
echo "quoted-cell-memory: $(($(stat -c %s "$work/quoted.csv") / 1000000)) MB; peak $quoted KB quoted, $plain KB unquoted"
[ "$quoted" -le $((plain + 16384)) ] || { echo "quoted-cell-memory: memory grew with the quoted cells" >&2; exit 1; }
