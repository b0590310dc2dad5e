#!/usr/bin/env bash
# Pictures of the grep window, for a look by eye, on a virtual X display: the
# rows found in Shift_JIS, EUC-JP, UTF-16 and UTF-8 files, and the document
# opened from a hit with the searched text highlighted. Needs xvfb, xauth and
# imagemagick.
# Usage: tests/app/search/grep_shots.sh [BUILD_DIR]
# The pictures go to BUILD_DIR/tests/app/search/.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target grep_probe >/dev/null
probe=$build/tests/app/search/grep_probe
out=$build/tests/app/search
for what in list open; do
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c \
    "QT_QPA_PLATFORM=xcb '$probe' $what 2>/dev/null & pid=\$!; sleep 4; import -window root '$out/grep_$what.png'; kill \$pid; wait" || true
done
echo "$out/grep_list.png $out/grep_open.png"
