#!/usr/bin/env bash
# A full disk under every file a run writes: the settings store made on a new data folder, the
# results (--out), the return (--summary) and the reports. Each failure names the file and the
# system's reason, and nothing is left behind: no Settings.db.new-XXXXXX, no half file of
# results, no part of a report. The disk is a small tmpfs of the test's own; where none can be
# mounted (no user namespaces) the test is skipped.
# usage: tests/stress/full-disk.sh KALVINO_CALC
set -euo pipefail
calc=$1
if [ "${KALVINO_FULL_DISK_INSIDE:-}" != 1 ]; then
  unshare -rm true 2>/dev/null || { echo "full-disk: no tmpfs can be mounted here; skipped"; exit 77; }
  exec unshare -rm env KALVINO_FULL_DISK_INSIDE=1 "$0" "$@"
fi
work=$(mktemp -d)
full=$work/full
trap 'umount "$full" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$full"
mount -t tmpfs -o size=512k tmpfs "$full"
mkdir "$full/data" "$full/reports"
fail() {
  echo "full-disk: $1" >&2
  exit 1
}
# What the folder holds besides the filler and the folders made above.
left() { (cd "$full" && find . -mindepth 1 ! -name filler ! -name data ! -name reports); }
expect() { # what, status, reason in standard error
  local status=$2
  [ "$status" -eq "$3" ] || fail "$1: exit $status, not $3: $(cat "$work/err")"
  cat "$work/err" "$work/out" 2>/dev/null | grep -q "$4" || fail "$1: no \"$4\" in: $(cat "$work/err" "$work/out")"
  grep -q 'No space left on device' "$work/err" "$work/out" 2>/dev/null ||
    fail "$1: the reason is not told: $(cat "$work/err")"
  [ -z "$(left)" ] || fail "$1: left behind: $(left)"
}
printf 'employee,salary\n' >"$work/pay.csv"
for i in $(seq 2000); do printf 'Employee %d,%d\n' "$i" $((10000 + i)); done >>"$work/pay.csv"
head -c 2000000 /dev/zero >"$full/filler" 2>/dev/null || true

status=0
"$calc" monthly --data-dir "$full/data" </dev/null >"$work/out" 2>"$work/err" || status=$?
expect "settings store" "$status" 2 "$full/data/Settings.db"
[ -z "$(ls -A "$full/data")" ] || fail "settings store: left behind: $(ls -A "$full/data")"

status=0
"$calc" monthly --format csv --data-dir "$work/data" --in "$work/pay.csv" --out "$full/r.csv" \
  2>"$work/err" >"$work/out" || status=$?
expect "--out" "$status" 2 "cannot write $full/r.csv"

status=0
"$calc" monthly --format csv --data-dir "$work/data" --in "$work/pay.csv" --out "$work/r.csv" \
  --summary "$full/return.csv" 2>"$work/err" >"$work/out" || status=$?
expect "--summary" "$status" 2 "cannot write $full/return.csv"
# The results are not put in place beside a return that could not be written.
[ ! -e "$work/r.csv" ] || fail "--summary: the results were put in place without their return"

status=0
head -3 "$work/pay.csv" | "$calc" monthly --format csv --data-dir "$work/data" --report-dir "$full/reports" \
  >"$work/out" 2>"$work/err" || status=$?
expect "reports" "$status" 1 "cannot write the report"
[ -z "$(ls -A "$full/reports")" ] || fail "reports: left behind: $(ls -A "$full/reports")"
echo "full-disk: every run named its file and reason and left nothing behind"
