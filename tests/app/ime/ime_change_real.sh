#!/usr/bin/env bash
# The input-language dialog against a real fcitx5 on a virtual X display:
# lists the input methods of the profile (US keyboard, Anthy), chooses Anthy
# with OK and prints what fcitx5 then reports as the current input method,
# before and after, through its own command-line client as well.
# Needs: xvfb xauth dbus-x11 xdotool fcitx5 fcitx5-frontend-qt6 fcitx5-anthy.
# Usage: tests/app/ime/ime_change_real.sh [BUILD_DIR [ID [SCREENSHOT.png]]]
# With a screenshot path, the dialog is pictured while it is open (needs imagemagick).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$here/build}
wanted=${2:-anthy}
shot=${3:-}
cmake --build "$build" --target ime_change_probe >/dev/null

. "$(dirname "${BASH_SOURCE[0]}")/fcitx5_session.sh"

"$build/tests/app/ime/ime_change_probe" "$wanted" >"$work/probe.out" 2>"$work/probe.err" &
probe=$!
sleep 1.5
echo "fcitx5-remote before: $(fcitx5-remote -n 2>/dev/null || echo '?')"
# The dialog is open from 2.5 s to 4 s after the start. Xvfb has no window
# manager to give the focus back to the editor's window afterwards, so do it
# as one would.
sleep 1.5
if [ -n "$shot" ] && command -v import >/dev/null; then import -window root "$shot"; fi
sleep 2
win=$(xdotool search --name '^ime_change_probe$' | head -1)
xdotool windowfocus --sync "$win" 2>/dev/null || echo "could not focus the editor's window"
sleep 1.5
echo "fcitx5-remote after: $(fcitx5-remote -n 2>/dev/null || echo '?')"
wait "$probe" || true
echo "--- the probe"
cat "$work/probe.out"
grep -v '^QStandardPaths' "$work/probe.err" || true
