#!/usr/bin/env bash
# Writes the completion word files of data/ext/ from the syntax modes'
# keyword lists: one word a line, sorted ignoring case, named by the
# extension each mode's documents carry (cpp.txt serves .c, .h and .hpp too,
# through the mode's extension list). The words are ASCII, so the files are
# Shift_JIS as they stand.
# Usage: tools/make_word_files.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kw=$here/src/core/syntax/keywords
out=$here/data/ext
mkdir -p "$out"
make() {  # NAME KEYWORD-FILES...
  local name=$1
  shift
  (cd "$kw" && cat "$@") | tr -d '\r' | grep -E '^[A-Za-z_][A-Za-z0-9_-]*$' | LC_ALL=C sort -f -u >"$out/$name.txt"
}
make css css.txt
make cpp cpp.txt
make cs csharp.txt
make pas delphi.txt
make js jscript.txt
make vbs vbscript.txt
make py python.txt
make java java.txt
make pl perl.txt
make rb ruby.txt
make vb visualbasic.txt visualbasic2.txt
make bat bat.txt bat2.txt
make php html.txt html2.txt
make uws uwsc.txt uwsc2.txt uwsc3.txt
