# Sourced by the scripts beside it: a private home, a virtual X display, a
# session bus and fcitx5 running with one group (the US keyboard, then anthy;
# activating the input method picks anthy). Sets work, DISPLAY and the bus
# variables; everything started here ends, and the folder goes, on exit.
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
