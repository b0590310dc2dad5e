#!/usr/bin/env bash
# A picture of the replace dialog over a document whose matches of the
# search text are highlighted, on a virtual X display. Needs xvfb, xauth and
# imagemagick.
# Usage: tests/app/search/search_shots.sh [BUILD_DIR]
# The picture goes to BUILD_DIR/tests/app/search/search_replace.png.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target search_probe >/dev/null
probe=$build/tests/app/search/search_probe
out=$build/tests/app/search
xvfb-run -a -s "-screen 0 1024x768x24" bash -c \
  "QT_QPA_PLATFORM=xcb '$probe' 2>/dev/null & pid=\$!; sleep 4; import -window root '$out/search_replace.png'; kill \$pid; wait" || true
echo "$out/search_replace.png"
