#!/usr/bin/env bash
# Pictures of the special menu, for a look by eye, on a virtual X display:
# the menu with its conversion submenu open over a selection, and the
# editors' context menu. Needs xvfb, xauth and imagemagick.
# Usage: tests/app/shell/special_menu_shots.sh [BUILD_DIR]
# The pictures go to BUILD_DIR/tests/app/shell/.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target special_menu_probe >/dev/null
probe=$build/tests/app/shell/special_menu_probe
out=$build/tests/app/shell
for what in convert context; do
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c \
    "QT_QPA_PLATFORM=xcb '$probe' $what 2>/dev/null & pid=\$!; sleep 4; import -window root '$out/special_$what.png'; kill \$pid; wait" || true
done
echo "$out/special_convert.png $out/special_context.png"
