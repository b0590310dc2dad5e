#!/usr/bin/env bash
# A picture of the recovery question after a crash, for a look by eye, on a
# virtual X display: the driver types into an untitled document and is
# killed with SIGKILL; then the program starts as users start it and asks
# about the copy it finds. Needs xvfb, xauth and imagemagick.
# Usage: tests/app/shell/recovery_shots.sh [BUILD_DIR]
# The picture goes to BUILD_DIR/tests/app/shell/recovery_question.png.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target fault_driver kelp-window >/dev/null
driver=$build/tests/app/shell/fault_driver
window=$build/src/app/kelp-window
out=$build/tests/app/shell
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/state" "$work/settings" "$work/runtime"
chmod 700 "$work/runtime"
xvfb-run -a -s "-screen 0 1024x768x24" env XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime" \
  KELP_SETTINGS_DIR="$work/settings" bash -c "
  QT_QPA_PLATFORM=xcb '$driver' type '$work/settings' 7 200 1000 >/dev/null 2>&1 & pid=\$!
  sleep 5; kill -9 \$pid; wait \$pid || true
  QT_QPA_PLATFORM=xcb '$window' 2>/dev/null & pid=\$!
  sleep 5; import -window root '$out/recovery_question.png'; kill \$pid; wait || true" || true
echo "$out/recovery_question.png"
