#!/usr/bin/env bash
# Installs a build into a staging tree outside it (DESTDIR, prefix /usr, as the package lays it
# out) and runs the installed programs from there: kalvino-calc prints a PDF from the installed
# templates through its installed report module, kalvino finds the installed help with F1, `man`
# shows the manual page. Each program is run once more with its installed files taken away, to show
# that it read them and nothing else.
# Usage: staged_install.sh BUILD_DIR VERSION REPORT_MODULE (the module's path under the prefix)
set -euo pipefail
build=$1
version=$2
module=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "staged install: $*" >&2
  exit 1
}

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr
for f in bin/kalvino bin/kalvino-calc share/kalvino/templates/Monthly.html share/kalvino/help/kalv2012.qhc \
  share/kalvino/help/kalv2012.qch share/applications/kalvino.desktop \
  share/metainfo/example.kalvino.kalvino.metainfo.xml share/icons/hicolor/scalable/apps/kalvino.svg \
  share/icons/hicolor/16x16/apps/kalvino.png share/icons/hicolor/256x256/apps/kalvino.png \
  share/man/man1/kalvino-calc.1 "$module"; do
  test -s "$usr/$f" || fail "$f was not installed"
done

[ "$("$usr/bin/kalvino-calc" --version)" = "kalvino-calc $version" ] || fail "kalvino-calc --version is not $version"
[ "$("$usr/bin/kalvino" --version)" = "kalvino $version" ] || fail "kalvino --version is not $version"
MANPATH=$usr/share/man MANWIDTH=100 man -P cat kalvino-calc 2>/dev/null | grep -q '^EXIT STATUS' ||
  fail "man kalvino-calc does not show the manual page"

# kalvino-calc: a monthly record with its report, laid out from the installed templates.
calc() {
  echo '{"age":30,"salary":10000,"employee":"Staged Install"}' |
    "$usr/bin/kalvino-calc" monthly --data-dir "$work/data" --report-dir "$work/reports" 2>&1
}
out=$(calc) || fail "kalvino-calc failed: $out"
pdf=$work/reports/0001-Staged_Install.pdf
[ "$(head -c 5 "$pdf")" = "%PDF-" ] || fail "kalvino-calc wrote no PDF report"
mv "$usr/share/kalvino/templates" "$work/templates.away"
rm -rf "$work/reports"
if out=$(calc); then fail "kalvino-calc printed without its installed templates: $out"; fi
grep -q 'share/kalvino/templates' <<<"$out" || fail "a missing template is not reported by its folder: $out"
mv "$work/templates.away" "$usr/share/kalvino/templates"
mv "$usr/$module" "$work/module.away"
rm -rf "$work/reports"
if out=$(calc); then fail "kalvino-calc printed without its installed report module: $out"; fi
grep -qF "$usr/$module, which is missing" <<<"$out" || fail "a missing report module is not reported by its path: $out"
[ ! -e "$work/reports" ] || fail "kalvino-calc made the report folder without its report module"
mv "$work/module.away" "$usr/$module"

# kalvino: started without a display, F1 opens the installed help with its contents.
desktop() {
  XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen "$usr/bin/kalvino" --self-check --data-dir "$work/data"
}
out=$(desktop 2>&1) || fail "kalvino --self-check failed: $out"
grep -qx "help: $usr/share/kalvino/help/kalv2012.qhc" <<<"$out" || fail "F1 did not open the installed help: $out"
grep -qx "templates: $usr/share/kalvino/templates" <<<"$out" || fail "kalvino did not find the installed templates: $out"
mv "$usr/share/kalvino/help" "$work/help.away"
if out=$(desktop 2>&1); then fail "kalvino --self-check passed without its installed help: $out"; fi
echo "staged install: both programs run from $usr"
