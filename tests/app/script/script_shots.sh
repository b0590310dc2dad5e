#!/usr/bin/env bash
# Pictures of the user scripts, for a look by eye, on a virtual X display:
# the script toolbar with a slot's menu open, and the error box of a script
# that fails on its third line. Needs xvfb, xauth and imagemagick.
# Usage: tests/app/script/script_shots.sh [BUILD_DIR]
# The pictures go to BUILD_DIR/tests/app/script/.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target script_probe >/dev/null
probe=$build/tests/app/script/script_probe
out=$build/tests/app/script
for what in toolbar error; do
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c \
    "QT_QPA_PLATFORM=xcb '$probe' $what 2>/dev/null & pid=\$!; sleep 4; import -window root '$out/script_$what.png'; kill \$pid; wait" || true
done
echo "$out/script_toolbar.png $out/script_error.png"
