// The byte-level search of UTF-8 files against decoding each file and trying
// every position, on random files and patterns.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "base/utf.h"
#include "core/encoding/temp_dir.h"
#include "encoding/detect_code.h"
#include "encoding/text_file.h"
#include "grep/file_search.h"
#include "search/oni_regexp2.h"
#include "search/search_bm.h"

namespace kelp {
namespace {

struct Row {
  int64_t line;
  std::u16string text;
  bool operator==(const Row&) const = default;
};

class Collect : public TGrepSink {
 public:
  void AddRow(TGrepRow&& row) override { rows.push_back({row.Line, row.Text}); }
  std::vector<Row> rows;
};

// The reference: the reader's text with line ends made LF, every position
// tried, one row per line in which a match begins.
std::vector<Row> Reference(const std::string& path, std::u16string_view pattern, bool ignoreCase, bool regex,
                           TFileCode fileCode) {
  if (fileCode == fcNONE && !IsTextFile(path)) return {};
  TFileCode code = fileCode;
  bool failed = false, hadNul = false;
  const std::u16string raw = LoadTextFile(path, code, false, failed, hadNul);
  std::u16string t;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == u'\r') {
      t.push_back(u'\n');
      if (i + 1 < raw.size() && raw[i + 1] == u'\n') ++i;
    } else {
      t.push_back(raw[i]);
    }
  }
  std::vector<size_t> starts;  // positions where a match begins
  if (regex) {
    TOniRegexp2 re;
    re.Compile(pattern, ignoreCase);
    re.SetInputString(t.data());
    const auto n = static_cast<int64_t>(t.size());
    for (int64_t p = 1; re.Exec(p, n, n, true, true); p = re.MatchPos() + 1)
      starts.push_back(static_cast<size_t>(re.MatchPos() - 1));
  } else {
    for (size_t i = 0; i + pattern.size() <= t.size(); ++i) {
      size_t k = 0;
      while (k < pattern.size() &&
             (ignoreCase ? LooseUnit(t[i + k]) == LooseUnit(pattern[k]) : t[i + k] == pattern[k]))
        ++k;
      if (k == pattern.size()) starts.push_back(i);
    }
  }
  std::vector<Row> rows;
  for (size_t s : starts) {
    if (s == t.size() && !t.empty() && t.back() == u'\n') --s;  // the LF that ends the text starts no line
    int64_t line = 0;
    size_t begin = 0;
    for (size_t i = 0; i < s; ++i)
      if (t[i] == u'\n') {
        ++line;
        begin = i + 1;
      }
    if (!rows.empty() && rows.back().line == line) continue;
    size_t end = t.find(u'\n', s);
    if (end == std::u16string::npos) end = t.size();
    rows.push_back({line, t.substr(begin, end - begin)});
  }
  return rows;
}

class GrepDifferentialTest : public testing_support::TempDirTest {};

TEST_F(GrepDifferentialTest, ByteSearchAgreesWithDecodeAndTryEveryPosition) {
  // Characters whose forms differ between encodings, fold with case, or
  // share bytes: ASCII letters, kana of both widths, the two wave dashes,
  // a full-width letter, a character beyond the BMP and U+FFFD.
  const std::u16string alphabet[] = {u"a",      u"b", u"A",  u"B",  u"\n", u"\r", u" ",  u"あ",
                                     u"ア",     u"ｱ", u"検", u"〜", u"～", u"Ａ", u"ａ", u"𠮷",
                                     u"\uFFFD", u"ß", u"ヶ", u"ん", u"ー", u"ﾝ",  u"Z"};
  // Some begin with a few characters only (tried at those alone), some
  // cannot be searched in bytes at all (decoded instead).
  const std::u16string expressions[] = {u"a+",
                                        u"^",
                                        u"$",
                                        u"^$",
                                        u"[ぁ-んァ-ヶ]{2,}",
                                        u"a.b",
                                        u"b\\n",
                                        u"(?<=a)b",
                                        u"\\bab\\b",
                                        u"[^a]",
                                        u"\\s+",
                                        u"ss",
                                        u"A|検",
                                        u".",
                                        u"(a)\\1",
                                        u"[ァ-ヶー]{2,}",
                                        u"あ+い",
                                        u"[aあ]{1}",
                                        u"a?b",
                                        u"[A-Z]b",
                                        u"𠮷.",
                                        u"検\\n",
                                        u"ア{0,2}b",
                                        u"ß",
                                        u"[ｱ-ﾝ]",
                                        u"a\\x41",
                                        u"\\Ga"};
  const TFileCode codes[] = {fcNONE, fcNONE, fcNONE, fcUTF8U, fcUTF8W, fcANSI};
  std::mt19937 rng(7);
  size_t compared = 0, withRows = 0;
  for (int round = 0; round < 1000; ++round) {
    std::u16string text;
    const size_t len = rng() % 60;
    for (size_t i = 0; i < len; ++i) text += alphabet[rng() % std::size(alphabet)];
    // Mostly UTF-8, sometimes with its mark or a broken byte, sometimes another encoding.
    const TFileCode written = rng() % 4 != 0 ? fcUTF8U : (rng() % 2 ? fcUTF8W : fcANSI);
    std::string bytes = EncodeText(text, written);
    if (rng() % 5 == 0 && !bytes.empty())
      bytes[rng() % bytes.size()] = static_cast<char>(0x80 + rng() % 0x80);
    const std::string path = Write("f.txt", bytes);

    std::u16string pattern;
    const bool regex = rng() % 2 == 0;
    if (regex) {
      pattern = expressions[rng() % std::size(expressions)];
    } else {
      const size_t plen = 1 + rng() % 3;
      for (size_t i = 0; i < plen; ++i) pattern += alphabet[rng() % std::size(alphabet)];
    }
    const bool ignoreCase = rng() % 2 == 0;
    const TFileCode code = codes[rng() % std::size(codes)];
    const std::vector<Row> expected = Reference(path, pattern, ignoreCase, regex, code);
    for (const bool byteSearch : {true, false}) {
      TGrepFileSearch search(pattern, ignoreCase, regex, code);
      search.SetByteSearch(byteSearch);
      Collect got;
      const std::atomic<bool> stop{false};
      search.SearchFile(path, got, stop);
      ASSERT_EQ(got.rows, expected) << "round " << round << " pattern " << Utf16ToUtf8(pattern) << " regex "
                                    << regex << " case " << !ignoreCase << " code " << static_cast<int>(code)
                                    << " bytes " << testing::PrintToString(bytes);
    }
    ++compared;
    if (!expected.empty()) ++withRows;
  }
  // The comparison means something only if many rounds found rows.
  EXPECT_GT(withRows, compared / 4);
}

}  // namespace
}  // namespace kelp
