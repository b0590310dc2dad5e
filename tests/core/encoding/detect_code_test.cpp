#include "encoding/detect_code.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "encoding/text_file.h"

namespace kelp {
namespace {

struct Case {
  const char* what;
  std::string bytes;
  int result;
};

TEST(DetectCode, JisAndUtf7EscapesAndRuns) {
  const Case cases[] = {
      {"JIS escape", "abc\x1B$B$\"\x1B(B", kDetectJis},
      {"JIS after one UTF-7 run", "a+ZeU-b \x1B$B$\"", kDetectJis},
      {"second UTF-7 run decides before the escape", "+ZeU- +ZeU- \x1B$B$\"", kDetectUtf7},
      {"ESC ( I", "x\x1B(I1", kDetectJis},
      {"ESC $ @", "\x1B$@", kDetectJis},
      {"escape cut off at the end", "abc\x1B$", kDetect7Bit},
      {"unknown escape kills UTF-7 only", "\x1B(Z", kDetect7Bit},
      {"two lines, one run each", "a +ZeU-\r\nb +ZeU-\r\n", kDetectUtf7},
      {"one run in plain text", "Hello +ZeVnLA- world", kDetectUtf7},
      {"run ended by a space", "Hello +ZeVnLA world", kDetect7Bit},
      {"run ended by the data", "Hello +ZeVnLA", kDetect7Bit},
      {"run of a bad length", "x +ZeVn- y", kDetect7Bit},  // 4 chars: 24 mod 16 = 8
      {"plus-minus is a run", "1 +- 1", kDetectUtf7},
      {"character UTF-7 never writes directly", "a+ZeU-b!", kDetect7Bit},
      {"plain ASCII", "int main() { return 0; }\n", kDetect7Bit},
      {"empty", "", kDetect7Bit},
  };
  for (const auto& c : cases) EXPECT_EQ(DetectCode(c.bytes), c.result) << c.what;
}

TEST(DetectCode, MultiByteCandidatesAndTies) {
  const Case cases[] = {
      {"82 A0: only Shift_JIS", "\x82\xA0", kDetectShiftJis},
      {"E3 81 82: UTF-8", "\xE3\x81\x82", kDetectUtf8},
      {"lone B1 at the end", "abc\xB1", kDetectShiftJis},
      {"EUC-JP hiragana", "\xA4\xA2\xA4\xA4\xA4\xA6 \xB4\xC1\xBB\xFA", kDetectEuc},
      {"EUC-JP three-byte code", "\x8F\xA2\xB7", kDetectEuc},
      {"all die at once, nothing read", "\xFF", kDetectNoFit},
      {"all die after equal counts: UTF-8 wins", "\xE3\x81\x82\xE3\x81\x82\xFF", kDetectUtf8},
      // Shift_JIS and EUC-JP both alive with 4 bytes each: the tie goes to Shift_JIS.
      {"Shift_JIS before EUC-JP on a tie", "\xE4\xA1\xE4\xA1", kDetectShiftJis},
      {"half-width kana are single bytes", "\xB0\xA1\xB0\xA1", kDetectEuc},
      // EUC-JP ahead of Shift_JIS when all die: EUC-JP has read more.
      {"EUC-JP with more bytes", "\xA4\xA2\xA4\xA2\xA4\xA2\x8F\xA2\xB7\xFF", kDetectEuc},
      {"UTF-7 total counts when all die", "+ZeU- \xFF", kDetectUtf7},
  };
  for (const auto& c : cases) EXPECT_EQ(DetectCode(c.bytes), c.result) << c.what;
}

// Well-formed UTF-8 to the end of the data, with a multi-byte character, is
// UTF-8 even when a legacy candidate has read more multi-byte bytes.
TEST(DetectCode, WellFormedUtf8IsUtf8) {
  const Case cases[] = {
      // E2 80 and 99 73 are Shift_JIS pairs: 4 bytes against UTF-8's 3.
      {"Google\u2019s terms", "Google\xE2\x80\x99s terms", kDetectUtf8},
      {"French",
       "D\xC3\xA9j\xC3\xA0 vu, tr\xC3\xA8s \xC3\xA9l\xC3\xA9gant.\n"
       "O\xC3\xB9 est la for\xC3\xAAt ? C\xE2\x80\x99"
       "est l\xE2\x80\x99\xC3\xA9t\xC3\xA9 \xC3\xA0 No\xC3\xABl.\n"
       "\xC2\xAB Ma\xC3\xAEtre \xC2\xBB, gar\xC3\xA7on, \xC5\x93uvre.\n",
       kDetectUtf8},
      // German: EUC-JP is alive too (C3 B6 and C3 BC are EUC-JP pairs) and ties with UTF-8.
      {"German",
       "Gr\xC3\xB6\xC3\x9F"
       "e f\xC3\xBCr M\xC3\xBCnchen",
       kDetectUtf8},
      {"one accent, then a letter", "caf\xC3\xA9s", kDetectUtf8},
      {"emoji", "ok \xF0\x9F\x98\x80!", kDetectUtf8},
      // UTF-8 cut inside its last character is not well formed: the legacy reading stays.
      {"cut UTF-8", "Google\xE2\x80\x99s \xE2\x80", kDetectShiftJis},
      // UTF-8 that died before the end leaves the counts to decide.
      {"Shift_JIS pair after UTF-8", "\xC3\xA9\x82\xA0\x82\xA0", kDetectShiftJis},
  };
  for (const auto& c : cases) EXPECT_EQ(DetectCode(c.bytes), c.result) << c.what;
}

// Japanese text in the three legacy encodings, cut after every character:
// the results, prefix by prefix, are what they always were. Short prefixes of
// half-width katakana are EUC-JP pairs or Shift_JIS single bytes.
TEST(DetectCode, JapanesePrefixesOfEveryLength) {
  const struct {
    std::u16string text;
    TFileCode code;
    const char* results;  // one digit per prefix length from one character
  } cases[] = {
      {u"吾輩は猫である。名前はまだ無い。\nKelp けるぷ 1234 ＡＢＣ", fcANSI,
       "1111111111111111111111111111111111"},
      {u"吾輩は猫である。名前はまだ無い。\nKelp けるぷ 1234 ＡＢＣ", fcEUC,
       "2222222222222222222222222222222222"},
      {u"吾輩は猫である。名前はまだ無い。\nKelp けるぷ 1234 ＡＢＣ", fcJIS,
       "3333333333333333333333333333333333"},
      {u"ｶﾀｶﾅｱｲｳｴｵ半角とＡＢＣ全角、記号※〒→①②㈱髙﨑〜", fcANSI, "12121212111111111111111111111"},
      {u"ｶﾀｶﾅｱｲｳｴｵ半角とＡＢＣ全角、記号※〒→①②㈱髙﨑〜", fcEUC, "11111111122222222222222222222"},
      {u"ｶﾀｶﾅｱｲｳｴｵ半角とＡＢＣ全角、記号※〒→①②㈱髙﨑〜", fcJIS, "33333333333333333333333333333"},
      {u"東京都千代田区　電話：０３−１２３４　漢字変換のテスト。魑魅魍魎、薔薇、鬱。", fcANSI,
       "11111111111111111111111111111111111111"},
      {u"東京都千代田区　電話：０３−１２３４　漢字変換のテスト。魑魅魍魎、薔薇、鬱。", fcEUC,
       "22222222222222222222222222222222222222"},
      {u"東京都千代田区　電話：０３−１２３４　漢字変換のテスト。魑魅魍魎、薔薇、鬱。", fcJIS,
       "33333333333333333333333333333333333333"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.text.size(), std::strlen(c.results));
    for (size_t k = 1; k <= c.text.size(); ++k) {
      const std::string bytes = EncodeText(c.text.substr(0, k), c.code);
      EXPECT_EQ(DetectCode(bytes), c.results[k - 1] - '0') << int(c.code) << " prefix of " << k;
    }
  }
}

TEST(DetectCode, LengthIsClamped) {
  const std::string bytes = "abc\x82\xA0";
  EXPECT_EQ(DetectCode(bytes, 3), kDetect7Bit);
  EXPECT_EQ(DetectCode(bytes, 1000), kDetectShiftJis);
}

TEST(DetectCode, ReaderKeepsNoneForSevenBitAndNoFit) {
  const std::pair<int, TFileCode> cases[] = {
      {kDetect7Bit, fcNONE}, {kDetectShiftJis, fcANSI}, {kDetectEuc, fcEUC},    {kDetectJis, fcJIS},
      {kDetectUtf7, fcUTF7}, {kDetectUtf8, fcUTF8U},    {kDetectNoFit, fcNONE},
  };
  for (auto [result, code] : cases) EXPECT_EQ(FileCodeOfDetection(result), code) << result;
}

class IsTextFileTest : public testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const auto path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kelp_istext_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(IsTextFileTest, LowBytesAndUtf16Marks) {
  EXPECT_TRUE(IsTextFile(Write("empty", "")));
  EXPECT_TRUE(IsTextFile(Write("text", "plain\ttext\r\n\x1B$B")));
  EXPECT_TRUE(IsTextFile(Write("utf16", std::string("\xFF\xFE"
                                                    "A\0B\0",
                                                    6))));
  EXPECT_TRUE(IsTextFile(Write("ffff", std::string("\xFF\xFF\x01", 3))));
  EXPECT_FALSE(IsTextFile(Write("fffd", std::string("\xFF\xFD\x01", 3))));  // sum 508
  EXPECT_FALSE(IsTextFile(Write("one", std::string(31, 'a') + "\x01")));
  EXPECT_TRUE(IsTextFile(Write("late", std::string(32, 'a') + "\x01")));  // past the 32 bytes
  EXPECT_FALSE(IsTextFile(Write("nul", std::string("a\0", 2))));
  EXPECT_FALSE(IsTextFile((dir_ / "missing").string()));
  EXPECT_FALSE(IsTextFile(dir_.string()));  // a folder cannot be read
  ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(IsTextFile((dir_ / "pipe").string()));  // and a pipe is not waited for
}

}  // namespace
}  // namespace kelp
