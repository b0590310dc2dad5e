#!/usr/bin/env bash
# Types "nihongo", a conversion and Enter into the editor view through a real
# input method (fcitx5 with anthy) on a virtual X display, and prints what the
# view received and holds. Needs: xvfb xauth xdotool dbus-x11 fcitx5
# fcitx5-frontend-qt6 fcitx5-anthy (and imagemagick for the screenshot).
# Usage: tests/app/ime/real_ime.sh [BUILD_DIR [SCREENSHOT.png]]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$here/build}
shot=${2:-}
cmake --build "$build" --target ime_probe >/dev/null

. "$(dirname "${BASH_SOURCE[0]}")/fcitx5_session.sh"

"$build/tests/app/ime/ime_probe" 12 >"$work/probe.out" 2>"$work/probe.err" &
probe=$!
sleep 3
win=$(xdotool search --name '^ime_probe$' | head -1)
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
fcitx5-remote -o || echo "could not switch the input method on"
sleep 1
echo "input method: $(fcitx5-remote -n 2>/dev/null || echo '?') (state $(fcitx5-remote 2>/dev/null || echo '?'))"
xdotool type --delay 120 nihongo
sleep 1
xdotool key space
sleep 1
# The conversion in progress: inline preedit at the caret and the candidate window.
if [ -n "$shot" ] && command -v import >/dev/null; then import -window root "$shot"; fi
xdotool key Return
sleep 1
wait "$probe" || true
echo "--- input-method events the view received"
grep -v '^QStandardPaths' "$work/probe.err" || true
echo "--- the view's text"
cat "$work/probe.out"
