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

work=$(mktemp -d)
cleanup() {
  kill $(jobs -p) ${DBUS_SESSION_BUS_PID:-} 2>/dev/null || true
  sleep 1
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=anthy

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=anthy
Layout=

[GroupOrder]
0=Default
PROFILE

display=:$((50 + RANDOM % 50))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
export DISPLAY=$display
sleep 1
eval "$(dbus-launch --sh-syntax)"
export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx
fcitx5 >"$work/fcitx5.log" 2>&1 &
sleep 4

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
