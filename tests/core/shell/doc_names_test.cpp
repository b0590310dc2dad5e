#include "shell/doc_names.h"

#include <gtest/gtest.h>

namespace kelp {
namespace {

struct TNameCase {
  std::u16string path;
  int limit;
  std::u16string expected;
};

TEST(DocNamesTest, ShortNamesKeepOrCutTheNameAndKeepTheExtension) {
  const TNameCase cases[] = {
      {u"/d/abcdefghijk.txt", 8, u"abcdefghi~.txt"},
      {u"/d/abcdefghi.txt", 8, u"abcdefghi.txt"},    // only the last character passes
      {u"/d/abcdefghij.txt", 8, u"abcdefghij.txt"},  // one one-byte character follows
      {u"/d/abcdefgh.txt", 8, u"abcdefgh.txt"},
      {u"/d/a&b.txt", 8, u"a&&b.txt"},
      {u"/d/a&bcdefghijk.txt", 8, u"a&&bcdefgh~.txt"},  // "&" counts once, doubled after the cut
      {u"/d/README", 8, u"README"},
      {u"/d/archive.tar.gz", 8, u"archive.t~.gz"},  // only the last dot starts the extension
      {u"/d/あいうえお.txt", 8, u"あいうえお.txt"},
      {u"/d/あいうえおか.txt", 8, u"あいうえお~.txt"},
      {u"/d/あいうえaお.txt", 8, u"あいうえa~.txt"},  // a two-byte character follows
      {u"/d/abcdefgあい.txt", 8, u"abcdefgあ~.txt"},
      {u"/d/abcdefghiｱ.txt", 8, u"abcdefghiｱ.txt"},  // half-width katakana is one byte
      {u"/d/abcdefghiｱｲ.txt", 8, u"abcdefghi~.txt"},
      {u"/d/abcdefg\U0002000B.txt", 8, u"abcdefg\U0002000B.txt"},  // a pair is one character
      {u"/d/abcdefgh\U0002000Bx.txt", 8, u"abcdefgh\U0002000Bx.txt"},
      {u"/d/abcdefgh\U0002000Bxy.txt", 8, u"abcdefgh\U0002000B~.txt"},
      {u"/d/abcdefghijklmnopqrstuvw.txt", 20, u"abcdefghijklmnopqrstu~.txt"},
      {u"/d/abcdefghijklmnopqrstu.txt", 20, u"abcdefghijklmnopqrstu.txt"},
      {u"/d/日本語のファイル名はとても長い.txt", 20, u"日本語のファイル名はと~.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortDocName(c.path, c.limit), c.expected) << std::string(c.path.begin(), c.path.end());
  }
}

TEST(DocNamesTest, FoldersPast42BytesAreAbbreviatedTo42) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"/home/user", u"/home/user"},
      {u"/tmp/R&D", u"/tmp/R&&D"},
      // 42 bytes stay whole.
      {u"/home/kelp/documents/projects/2026/decembe", u"/home/kelp/documents/projects/2026/decembe"},
      // 43 bytes: head and tail of 19 bytes, four dots.
      {u"/home/kelp/documents/projects/2026/december", u"/home/kelp/document....jects/2026/december"},
      // The tail ends on a two-byte character at 20 bytes: three dots.
      {u"/home/ユーザー/ドキュメント/プロジェクト/メモ", u"/home/ユーザー/ドキ...ト/プロジェクト/メモ"},
      {u"/あいうえおかきくけこさしすせそたちつてとなに", u"/あいうえおかきくけ...すせそたちつてとなに"},
      // Head and tail of 20 bytes: two dots.
      {u"/aあいうえおかきくけこさしすせそたちつてとなに", u"/aあいうえおかきくけ..すせそたちつてとなに"},
      // "&" is doubled after the abbreviation.
      {u"/home/kelp/R&D/projects/2026/december/drafts", u"/home/kelp/R&&D/proj....026/december/drafts"},
  };
  for (const auto& [folder, expected] : cases) {
    EXPECT_EQ(AbbreviatedFolder(folder), expected) << std::string(folder.begin(), folder.end());
  }
}

TEST(DocNamesTest, LongNameIsTheFrameNameAndTheFolder) {
  EXPECT_EQ(LongDocName(u"/home/kelp/a&b.txt"), u"a&&b.txt \t(/home/kelp)");
  EXPECT_EQ(LongDocName(u"/x.txt"), u"x.txt \t(/)");
  EXPECT_EQ(LongDocName(u"/home/kelp/documents/projects/2026/december/abcdefghijklmnopqrstuvw.c"),
            u"abcdefghijklmnopqrstu~.c \t(/home/kelp/document....jects/2026/december)");
}

TEST(DocNamesTest, ShiftJisWidths) {
  EXPECT_EQ(SjisBytes(u"abc"), 3);
  EXPECT_EQ(SjisBytes(u"ｱｲｳﾟ"), 4);
  EXPECT_EQ(SjisBytes(u"あア亜"), 6);
  EXPECT_EQ(SjisBytes(u"\U0002000B"), 2);
  EXPECT_EQ(SjisBytes(u"\u00e9"), 2);
}

}  // namespace
}  // namespace kelp
