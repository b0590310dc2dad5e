#!/usr/bin/env bash
# A picture of the shortcut dialog with two rows sharing Ctrl+F (both grey,
# OK disabled) on a virtual X display, for a look by eye.
# Needs xvfb, xauth and imagemagick.
# Usage: tests/app/dialogs/key_conf_shots.sh [BUILD_DIR]
# The picture goes to BUILD_DIR/tests/app/dialogs/dialog_key_conf.png.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target key_conf_probe >/dev/null || { echo "cannot build key_conf_probe" >&2; exit 1; }
probe=$build/tests/app/dialogs/key_conf_probe
out=$build/tests/app/dialogs/dialog_key_conf.png
xvfb-run -a -s "-screen 0 1024x768x24" bash -c \
  "QT_QPA_PLATFORM=xcb '$probe' 6 2>/dev/null & sleep 4; import -window root '$out'; wait"
echo "$out"
