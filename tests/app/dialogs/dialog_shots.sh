#!/usr/bin/env bash
# Pictures of the options dialog (its colour section open, with a background
# picture) and the font dialog on a virtual X display, for a look by eye.
# Needs xvfb, xauth and imagemagick.
# Usage: tests/app/dialogs/dialog_shots.sh [BUILD_DIR]
# The pictures go to BUILD_DIR/tests/app/dialogs/.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target dialog_probe >/dev/null || { echo "cannot build dialog_probe" >&2; exit 1; }
probe=$build/tests/app/dialogs/dialog_probe
out=$build/tests/app/dialogs
# A small picture for the preview: a gradient.
convert -size 320x200 gradient:'#88bbee'-'#f4e0b0' "$out/wallpaper.png"
shoot() {  # NAME ARGS...
  local name=$1
  shift
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c \
    "QT_QPA_PLATFORM=xcb '$probe' $* 2>/dev/null & sleep 4; import -window root '$out/dialog_$name.png'; wait"
}
shoot options options 6 "$out/wallpaper.png"
shoot font font 6
echo "$out/dialog_options.png $out/dialog_font.png"
