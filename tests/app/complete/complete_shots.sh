#!/usr/bin/env bash
# A picture of the word completion list open over a CSS file on a virtual X
# display, for a look by eye. Needs xvfb, xauth and imagemagick.
# Usage: tests/app/complete/complete_shots.sh [BUILD_DIR]
# The picture goes to BUILD_DIR/tests/app/complete/complete_css.png.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target complete_probe >/dev/null || { echo "cannot build complete_probe" >&2; exit 1; }
probe=$build/tests/app/complete/complete_probe
out=$build/tests/app/complete
xvfb-run -a -s "-screen 0 800x480x24" bash -c \
  "QT_QPA_PLATFORM=xcb '$probe' 6 2>/dev/null & sleep 4; import -window root '$out/complete_css.png'; wait"
echo "$out/complete_css.png"
