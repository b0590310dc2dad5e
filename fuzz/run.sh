#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS seconds
# (default 10), seeded with the sample files of the tests. Installs clang and
# its runtime when they are missing. Fails on the first crash or sanitizer
# report; the reproducer is left in build-fuzz/artifacts/.
#   fuzz/run.sh [SECONDS]
set -euo pipefail

seconds=${1:-10}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
build="$root/build-fuzz"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null |
  grep -q 'install ok installed'; then
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y clang libclang-rt-14-dev
fi

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}"
fi
cmake --build "$build" -j2

mkdir -p "$build/artifacts"
# The hand-over reader starts from a few well-formed series.
seeds="$build/seeds/fuzz_handover"
mkdir -p "$seeds"
printf '\001\000\000\000\004/j10\000\000\000\006/a.txt\000\000\000\000' >"$seeds/series"
printf '\003\000\000\000\012/\343\201\202 b.txt\000\000\000\000' >"$seeds/japanese"
printf '\002\000\001\000\000' >"$seeds/limit"
# The keyboard macro reader starts from a few recordings (the first byte is the piece size).
macro_seeds="$build/seeds/fuzz_key_macro"
mkdir -p "$macro_seeds"
printf '\000CN_KEYDOWN: 48384, CharCode: 65, KeyData: 1, Shift: 0, Ctrl: 0, Alt: 0\r\nCN_CHAR: 48386, CharCode: 97, KeyData: 1, Shift: 0, Ctrl: 0, Alt: 0 // a\r\n' >"$macro_seeds/typed"
printf '\007WM_IME_CHAR: 646, CharCode: 12354, KeyData: 1, Shift: 0, Ctrl: 0, Alt: 0 // \202\240\r\n48384 $5A -1 0 128 0\n' >"$macro_seeds/ime"
printf "\003'1' 3.5 #13 48386 13 1 0 0 0 // #13\r1 2 3 4 5\n" >"$macro_seeds/short"

# The document starts from a few series of edits, undos and redos.
docseeds="$build/seeds/fuzz_document"
mkdir -p "$docseeds"
printf '\005\007abc\n\r\001\000\000\003\000\002\007\007\010\010' >"$docseeds/edits"
printf '\012\010a\tb\nc\002\002\000\001\000\004\003\000\000\000\002\007\010' >"$docseeds/box"

# The settings and history readers start from small files of their kind.
ini_seeds="$build/seeds/fuzz_settings"
mkdir -p "$ini_seeds"
printf '[UNICODE]\r\n+=--- x ---\r\n[VIEW]\r\nWordWrap=2\r\nWrapCount=80\r\n[HISTORY]\r\n0=+MEIwgg-\r\n' >"$ini_seeds/view"
printf '\357\273\277[OPTION]\nFontName=IPAGothic\nTabWidth=4\n[GREP]\nMask=*.txt\n' >"$ini_seeds/bom"
his_seeds="$build/seeds/fuzz_file_history"
mkdir -p "$his_seeds"
printf '[/tmp/a.txt]\r\nCARET=12\r\n0=3\r\n1=7\r\n[/+MEIwgg-.txt]\r\nCARET=1\r\n' >"$his_seeds/marks"
# The parsers start from a few texts, the first byte picking the mode.
syntax_seeds="$build/seeds/fuzz_syntax"
mkdir -p "$syntax_seeds"
printf '\007\003/* a */ int x; // b\n"s" #if\n' >"$syntax_seeds/cpp"
printf '\001\005<html><!-- c --><?php $a = "b"; ?></html>\n' >"$syntax_seeds/html"
box_seeds="$build/seeds/fuzz_box_paste"
mkdir -p "$box_seeds"
printf '\004\000\002\000\020\000a\000b\000\n\000c\000\r\000\n\000B0\000\000' >"$box_seeds/rows"

for target in fuzz_detect fuzz_decode fuzz_euc fuzz_jis fuzz_sjis fuzz_code_page fuzz_candidates fuzz_handover fuzz_key_macro fuzz_document fuzz_grep fuzz_settings fuzz_file_history fuzz_syntax fuzz_box_paste fuzz_load_pieces; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  samples="$root/tests/data/encoding"
  [ "$target" = fuzz_handover ] && samples="$seeds"
  [ "$target" = fuzz_key_macro ] && samples="$macro_seeds"
  [ "$target" = fuzz_document ] && samples="$docseeds"
  [ "$target" = fuzz_settings ] && samples="$ini_seeds"
  [ "$target" = fuzz_file_history ] && samples="$his_seeds"
  [ "$target" = fuzz_syntax ] && samples="$syntax_seeds"
  [ "$target" = fuzz_box_paste ] && samples="$box_seeds"
  echo "== $target ($seconds s)"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$corpus" "$samples"
done
echo "fuzz: all targets ran ${seconds}s without a finding"
