#!/usr/bin/env bash
# Installs the build into a fresh prefix, validates the desktop file and the
# AppStream metadata there, and starts the installed programs.
set -euo pipefail
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/kelp bin/kelp-window bin/kelp-tool share/applications/org.kelp.Kelp.desktop \
  share/icons/hicolor/scalable/apps/org.kelp.Kelp.svg share/metainfo/org.kelp.Kelp.metainfo.xml \
  share/man/man1/kelp.1 share/man/man1/kelp-tool.1 share/kelp/Readme.txt share/kelp/履歴.txt \
  share/kelp/help/index.html share/kelp/ext/css.txt; do
  [ -e "$prefix/$f" ] || { echo "missing: $f"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/org.kelp.Kelp.desktop"
# An X11 dock matches the window by its WM_CLASS, which Qt takes from the
# window program's file name.
grep -qx "StartupWMClass=kelp-window" "$prefix/share/applications/org.kelp.Kelp.desktop" ||
  { echo "StartupWMClass is not the window program's name"; exit 1; }
appstreamcli validate --no-net "$prefix/share/metainfo/org.kelp.Kelp.metainfo.xml"
version=$("$prefix/bin/kelp" --version)
[ "$version" = "Kelp 0.1.0" ] || { echo "kelp --version said: $version"; exit 1; }
"$prefix/bin/kelp-tool" 2>/dev/null && { echo "kelp-tool without a command must fail"; exit 1; }
echo "installed and validated in $prefix"
