#!/usr/bin/env bash
# Pictures of the main window, for a look by eye, on a virtual X display:
# three tabs of which the second is changed, the file menu open, and the
# frames side by side after tiling. Needs xvfb, xauth and imagemagick.
# Usage: tests/app/shell/main_shots.sh [BUILD_DIR]
# The pictures go to BUILD_DIR/tests/app/shell/.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target main_probe >/dev/null
probe=$build/tests/app/shell/main_probe
out=$build/tests/app/shell
files=("$here/src/app/shell/kelp22_form.cpp" "$here/README.md" "$here/src/core/shell/status_text.h")
for what in tabs menu tile; do
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c \
    "QT_QPA_PLATFORM=xcb '$probe' $what ${files[*]} 2>/dev/null & pid=\$!; sleep 4; import -window root '$out/main_$what.png'; kill \$pid; wait" || true
done
echo "$out/main_tabs.png $out/main_menu.png $out/main_tile.png"
