#!/usr/bin/env bash
# The picture at the top of the README: the main window on a virtual X display
# with the Japanese Readme in a changed tab beside a source file, cropped to
# the window and cut down to few colours so that it stays small in the tree.
# Needs xvfb, xauth and imagemagick.
# Usage: tests/app/shell/readme_shot.sh [BUILD_DIR]   (writes docs/screenshot.png)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target main_probe >/dev/null
probe=$build/tests/app/shell/main_probe
raw=$build/tests/app/shell/readme_raw.png
xvfb-run -a -s "-screen 0 1024x768x24" bash -c \
  "QT_QPA_PLATFORM=xcb '$probe' tabs '$here/src/core/shell/status_text.h' '$here/data/Readme.txt' 2>/dev/null & pid=\$!; sleep 4; import -window root '$raw'; kill \$pid; wait" || true
convert "$raw" -crop 1000x700+0+0 +repage -colors 64 -strip "$here/docs/screenshot.png"
echo "$here/docs/screenshot.png"
