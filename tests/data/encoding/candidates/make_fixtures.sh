#!/usr/bin/env bash
# Writes the fixture files of the encoding-candidate tests with iconv, from the
# UTF-8 texts below. Run it in this folder; the outputs are kept in the
# repository so that the tests do not depend on iconv's encoders.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

korean='대한민국은 민주공화국이다. 대한민국의 주권은 국민에게 있고, 모든 권력은 국민으로부터 나온다.
모든 국민은 인간으로서의 존엄과 가치를 가지며, 행복을 추구할 권리를 가진다.
오늘은 날씨가 좋아서 친구들과 함께 공원에 산책을 하러 갔습니다.
'
simplified='今天天气很好，我们一起去公园散步吧。
这个软件可以帮助你编辑文本文件，也可以搜索和替换文字。
请在保存之前检查文件的编码是否正确。
'
traditional='今天天氣很好，我們一起去公園散步吧。
這個軟體可以幫助你編輯文字檔案，也可以搜尋和取代文字。
請在儲存之前檢查檔案的編碼是否正確。
'
japanese='吾輩は猫である。名前はまだ無い。
どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。
吾輩はここで始めて人間というものを見た。
'
latin1='Déjà vu : l'"'"'été dernier, à Noël, nous sommes allés à la forêt. Où est le château ?
Ça me plaît beaucoup. Über die Brücke gehen die Mädchen zur Schule; Größe und Maß.
'
russian='Съешь же ещё этих мягких французских булок, да выпей чаю.
В чащах юга жил бы цитрус? Да, но фальшивый экземпляр!
'

to() { printf '%s' "$2" | iconv -f UTF-8 -t "$1"; }

to EUC-KR "$korean" > korean.euckr.txt
to GBK "$simplified" > chinese.gbk.txt
to BIG5 "$traditional" > chinese.big5.txt
to UTF-16LE "$japanese" > japanese.utf16le.txt  # no byte-order mark
to UTF-16BE "$japanese" > japanese.utf16be.txt
to ISO-8859-1 "$latin1" > latin1.txt
to CP1251 "$russian" > russian.cp1251.txt

# UTF-7 with the optional direct characters ("#", "!", ";", "&", "<" ...)
# written as themselves; only the Japanese goes into runs, closed by "-".
run() { to UTF-7 "$1" | tr -d '\n'; printf -- '-'; }
{
  printf 'Subject: '; run '会議のお知らせ'; printf ' #42!\n'
  printf 'Date: 2024-05-01; Place: "'; run '第二会議室'; printf '" & <room> [B]\n'
  printf 'Memo: '; run '明日は十時に集合です。'; printf ' *\n'
} > japanese.utf7.txt

# Files the reader is sure of.
to CP932 '吾輩は猫である' > line14.sjis.txt  # one line of 14 bytes
to CP932 "$japanese" > japanese.sjis.txt
to EUC-JP "$japanese" > japanese.euc.txt
to ISO-2022-JP "$japanese" > japanese.jis.txt
to UTF-8 "$japanese" > japanese.utf8.txt
printf '#include <stdio.h>\nint main(void) { return 0; }  /* x++ + y */\n' > ascii.txt
{ printf '\xEF\xBB\xBF'; to UTF-8 "$korean"; } > korean.utf8bom.txt
{ printf '\xFF\xFE'; to UTF-16LE "$latin1"; } > latin1.utf16lebom.txt
{ printf '\xFE\xFF'; to UTF-16BE "$simplified"; } > chinese.utf16bebom.txt
