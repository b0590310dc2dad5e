#!/usr/bin/env bash
# Pictures of printing, for a look by eye: page 1 of a C++ file printed in
# colour mode with two columns, a header and a footer (PDF rendered with
# pdftoppm), and the preview window and the print dialog on a virtual X
# display. Needs poppler-utils, xvfb, xauth and imagemagick.
# Usage: tests/app/print/print_shots.sh [BUILD_DIR [FILE]]
# The pictures go to BUILD_DIR/tests/app/print/.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$here/build}
file=${2:-$here/src/core/print/page_builder.cpp}
cmake --build "$build" --target print_probe >/dev/null
probe=$build/tests/app/print/print_probe
out=$build/tests/app/print
QT_QPA_PLATFORM=offscreen "$probe" pdf "$out/print_cpp.pdf" "$file" 2>/dev/null
pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$out/print_cpp.pdf" "$out/print_page"
for what in preview dialog; do
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c \
    "QT_QPA_PLATFORM=xcb '$probe' $what '$file' 6 2>/dev/null & sleep 4; import -window root '$out/print_$what.png'; wait" 
done
echo "$out/print_page.png $out/print_preview.png $out/print_dialog.png"
