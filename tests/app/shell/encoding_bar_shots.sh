#!/usr/bin/env bash
# A picture of the encoding bar for a look by eye, on a virtual X display: a
# Korean file in EUC-KR, which the reader guesses to be EUC-JP, with the bar
# over the editor and the first candidate's preview tooltip shown. Needs xvfb,
# xauth and imagemagick.
# Usage: tests/app/shell/encoding_bar_shots.sh [BUILD_DIR]
# The picture goes to BUILD_DIR/tests/app/shell/encoding_bar_korean.png.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target encoding_bar_probe >/dev/null
probe=$build/tests/app/shell/encoding_bar_probe
out=$build/tests/app/shell
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/tests/data/encoding/candidates/korean.euckr.txt" "$work/korean.txt"
xvfb-run -a -s "-screen 0 1024x700x24" bash -c \
  "QT_QPA_PLATFORM=xcb '$probe' '$work/korean.txt' 2>/dev/null & pid=\$!; sleep 4; import -window root '$out/encoding_bar_korean.png'; kill \$pid; wait" || true
echo "$out/encoding_bar_korean.png"
