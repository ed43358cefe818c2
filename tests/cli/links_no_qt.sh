#!/usr/bin/env bash
# kalvino-calc starts without loading any Qt library; its report module, when built, is where Qt
# Gui is (which also shows that this check sees a Qt library where there is one).
# Usage: links_no_qt.sh KALVINO_CALC [REPORT_MODULE]
set -euo pipefail
fail() {
  echo "links no Qt: $*" >&2
  exit 1
}
libraries=$(ldd "$1") || fail "ldd cannot read $1"
grep -q 'libstdc++' <<<"$libraries" || fail "ldd lists no libraries of $1: $libraries"
if grep -i 'libQt' <<<"$libraries"; then fail "$1 loads Qt at every start"; fi
if [ $# -ge 2 ]; then
  # Read whole first: grep -q stops at its match, and ldd writing on would then fail the pipe.
  module=$(ldd "$2") || fail "ldd cannot read $2"
  grep -q 'libQt6Gui' <<<"$module" || fail "the report module $2 does not show Qt Gui"
fi
echo "links no Qt: $1"
