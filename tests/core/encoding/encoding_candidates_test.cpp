// The likely encodings of a file and the confidence of the reader's choice,
// on fixture files written by iconv (tests/data/encoding/candidates, made by
// make_fixtures.sh there).
#include "encoding/encoding_candidates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/encoding/temp_dir.h"
#include "encoding/text_file.h"

namespace kelp {
namespace {

std::string FixturePath(const std::string& name) {
  const char* root = std::getenv("KELP_TEST_DATA");
  return std::string(root ? root : "tests/data") + "/encoding/candidates/" + name;
}

std::string Fixture(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the reader chooses today, detecting.
TFileCode ReaderChoice(const std::string& bytes) {
  TFileCode code = fcNONE;
  bool hadNul = false;
  DecodeText(bytes, code, true, hadNul);
  return code;
}

// Files the reader guesses: it keeps its choice, is unsure of it, and the
// right encoding is the first candidate and the first one offered instead.
TEST(EncodingCandidates, UnsureFilesOfferTheRightEncodingFirst) {
  const struct {
    const char* file;
    TFileCode opens;  // what the reader chooses, as before
    TFileCode right;
  } cases[] = {
      {"korean.euckr.txt", fcEUC, fcEUCKR},
      {"chinese.gbk.txt", fcEUC, fcGB2312},
      {"chinese.big5.txt", fcANSI, fcBIG5},
      {"japanese.utf16le.txt", fcANSI, fcUNICODE},  // no mark, starts with 吾
      {"japanese.utf16be.txt", fcNONE, fcBIGEND},
      {"japanese.utf7.txt", fcNONE, fcUTF7},  // "#", "!", ";" and "<" written directly
      {"latin1.txt", fcANSI, fcASCII},
      {"russian.cp1251.txt", fcANSI, fc1251},
  };
  for (const auto& c : cases) {
    const std::string bytes = Fixture(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    const TFileCode chosen = ReaderChoice(bytes);
    EXPECT_EQ(chosen, c.opens) << c.file;
    const TEncodingSample sample = SampleOf(bytes);
    EXPECT_FALSE(ReaderIsSure(sample, chosen)) << c.file;
    const TEncodingCandidates candidates(sample);
    EXPECT_EQ(candidates.Ranked().front().Code, c.right) << c.file;
    EXPECT_GE(candidates.Ranked().front().Score, TEncodingCandidates::kScoresWell) << c.file;
    EXPECT_TRUE(candidates.Ranked().front().Clean) << c.file;
    const std::vector<TEncodingCandidate> offered = candidates.Alternatives(chosen);
    ASSERT_FALSE(offered.empty()) << c.file;
    EXPECT_EQ(offered.front().Code, c.right) << c.file;
    EXPECT_LE(offered.size(), 3u) << c.file;

    const TOpenEncodingReport report = AssessOpenedFile(FixturePath(c.file), chosen);
    EXPECT_TRUE(report.Read) << c.file;
    EXPECT_FALSE(report.Sure) << c.file;
    ASSERT_FALSE(report.Alternatives.empty()) << c.file;
    EXPECT_EQ(report.Alternatives.front().Code, c.right) << c.file;
  }
}

// Files the reader is sure of: nothing is offered, and the candidates are
// not even computed by AssessOpenedFile.
TEST(EncodingCandidates, SureFilesOfferNothing) {
  const struct {
    const char* file;
    TFileCode opens;
  } cases[] = {
      {"line14.sjis.txt", fcANSI},  // 吾輩は猫である, 14 bytes
      {"japanese.sjis.txt", fcANSI},
      {"japanese.euc.txt", fcEUC},
      {"japanese.jis.txt", fcJIS},
      {"japanese.utf8.txt", fcUTF8U},
      {"ascii.txt", fcNONE},
      {"korean.utf8bom.txt", fcUTF8W},
      {"latin1.utf16lebom.txt", fcUNICODE},
      {"chinese.utf16bebom.txt", fcBIGEND},
  };
  for (const auto& c : cases) {
    const std::string bytes = Fixture(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    const TFileCode chosen = ReaderChoice(bytes);
    EXPECT_EQ(chosen, c.opens) << c.file;
    EXPECT_TRUE(ReaderIsSure(SampleOf(bytes), chosen)) << c.file;
    const TOpenEncodingReport report = AssessOpenedFile(FixturePath(c.file), chosen);
    EXPECT_TRUE(report.Read && report.Sure) << c.file;
    EXPECT_TRUE(report.Alternatives.empty()) << c.file;
    // The reader's choice is also the best candidate (fcNONE reads as 932).
    const TFileCode best = TEncodingCandidates(bytes).Ranked().front().Code;
    EXPECT_EQ(best, chosen == fcNONE ? fcANSI : chosen) << c.file;
  }
  EXPECT_EQ(Fixture("line14.sjis.txt").size(), 14u);
}

// Longer files: the reader's Japanese choices stay sure at every size, with
// the middle sample in play above 80 KiB.
TEST(EncodingCandidates, JapaneseOfSeveralSizesIsSure) {
  const std::u16string paragraph =
      u"吾輩は猫である。名前はまだ無い。\r\nどこで生れたかとんと見当がつかぬ。"
      u"何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。\r\n"
      u"Kelp 1.0 のテスト、ＡＢＣ。\r\n";
  for (const TFileCode code : {fcANSI, fcEUC, fcJIS, fcUTF8U}) {
    for (const size_t repeat : {1, 10, 100, 1000}) {
      std::u16string text;
      for (size_t i = 0; i < repeat; ++i) text += paragraph;
      const std::string bytes = EncodeText(text, code);
      const TFileCode chosen = ReaderChoice(bytes);
      EXPECT_EQ(chosen, code) << int(code) << " x" << repeat;
      EXPECT_TRUE(ReaderIsSure(SampleOf(bytes), chosen)) << int(code) << " x" << repeat;
    }
  }
}

// Made-up cases of the confidence rule, each showing one reason.
TEST(EncodingCandidates, ConfidenceOfTheReadersChoice) {
  const struct {
    const char* what;
    std::string bytes;
    TFileCode chosen;
    bool sure;
  } cases[] = {
      {"UTF-16 mark",
       "\xFF\xFE"
       "A\0",
       fcUNICODE, true},
      {"UTF-16 without a mark", std::string("A\0B\0", 4), fcUNICODE, false},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "abc",
       fcUTF8W, true},
      {"pure ASCII", "int x = a + b;\n", fcNONE, true},
      {"ASCII with a well-formed UTF-7 run", "Memo: +MEIwRDBG-\n", fcNONE, false},
      {"8-bit bytes that fit nothing", "caf\xE9 cr\xE8me\n", fcNONE, false},
      {"clean UTF-8", "Google\xE2\x80\x99s terms\n", fcUTF8U, true},
      {"UTF-8 with a bad byte further on", "\xE3\x81\x82 abc \xFF\n", fcUTF8U, false},
      // Shift_JIS: kana and common kanji, no invalid pair.
      {"Shift_JIS Japanese", "\x82\xB1\x82\xEA\x82\xCD\x93\xFA\x96\x7B\x8C\xEA", fcANSI, true},
      // Shift_JIS without kana, as a list of kanji would be.
      {"Shift_JIS without kana", "\x93\x8C\x8B\x9E\x93\x73", fcANSI, false},
      // An undefined pair (85 40 is empty in code page 932).
      {"Shift_JIS with an undefined pair", "\x82\xB1\x82\xEA\x85\x40", fcANSI, false},
      {"UTF-7 chosen by the reader", "+ZeVnLIqe- +ZeVnLIqe-", fcUTF7, false},
      {"an encoding the user chose", "\xB0\xA1", fcEUCKR, true},
  };
  for (const auto& c : cases) EXPECT_EQ(ReaderIsSure(SampleOf(c.bytes), c.chosen), c.sure) << c.what;
}

TEST(EncodingCandidates, EveryEncodingIsScoredOnce) {
  const TEncodingCandidates candidates(Fixture("korean.euckr.txt"));
  ASSERT_EQ(candidates.Ranked().size(), 13u);
  bool seen[kFileCodeCount] = {};
  for (size_t i = 0; i < candidates.Ranked().size(); ++i) {
    const TEncodingCandidate& c = candidates.Ranked()[i];
    EXPECT_TRUE(c.Code >= fcANSI && c.Code <= fcEUCKR) << int(c.Code);
    EXPECT_FALSE(seen[c.Code]) << int(c.Code);
    seen[c.Code] = true;
    EXPECT_GE(c.Score, 0);
    EXPECT_LE(c.Score, 100);
    if (i > 0) {
      EXPECT_GE(candidates.Ranked()[i - 1].Score, c.Score);
    }
    EXPECT_EQ(candidates.ScoreOf(c.Code), c.Score);
  }
  EXPECT_EQ(candidates.ScoreOf(fcNONE), candidates.ScoreOf(fcANSI));
  EXPECT_EQ(candidates.ScoreOf(fcBIN), 0);
  // Without a mark, UTF-8 is never fcUTF8W; the reading that fails is not clean.
  EXPECT_EQ(candidates.ScoreOf(fcUTF8W), 0);
  EXPECT_FALSE(candidates.Find(fcUTF8U)->Clean);
  EXPECT_TRUE(candidates.Find(fcEUCKR)->Clean);
}

TEST(EncodingCandidates, AlternativesSkipTheSameReading) {
  // One rare letter (a thorn): too little to score well, but code page 1252
  // reads it cleanly where the chosen code page 932 reading fails, so it is
  // offered.
  const TEncodingCandidates one("\xFEorn\n");
  const std::vector<TEncodingCandidate> offered = one.Alternatives(fcNONE);
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered.front().Code, fcASCII);
  EXPECT_LT(offered.front().Score, TEncodingCandidates::kScoresWell);
  EXPECT_GE(offered.front().Score, TEncodingCandidates::kCleanReading);
  EXPECT_FALSE(one.Find(fcANSI)->Clean);
  for (const TEncodingCandidate& c : offered) EXPECT_NE(c.Code, fcANSI);
  // A UTF-8 choice is not offered back as UTF-8 with a mark, nor the other way.
  const TEncodingCandidates utf8(Fixture("japanese.utf8.txt"));
  for (const TFileCode chosen : {fcUTF8U, fcUTF8W})
    for (const TEncodingCandidate& c : utf8.Alternatives(chosen))
      EXPECT_TRUE(c.Code != fcUTF8U && c.Code != fcUTF8W) << int(chosen);
  EXPECT_TRUE(utf8.Alternatives(fcUTF8U).empty());
  EXPECT_EQ(utf8.Alternatives(fcANSI, 1).size(), 1u);
  EXPECT_EQ(utf8.Alternatives(fcANSI, 1).front().Code, fcUTF8U);
}

TEST(EncodingCandidates, PreviewShowsTheFirstLinesAsAnEncodingReadsThem) {
  const TEncodingSample korean = SampleOf(Fixture("korean.euckr.txt"));
  EXPECT_EQ(PreviewLines(korean, fcEUCKR),
            u"대한민국은 민주공화국이다. 대한민국의 주권은 국민에게 있고, 모든 권력은 국민으로부터 나온다.\n"
            u"모든 국민은 인간으로서의 존엄과 가치를 가지며, 행복을 추구할 권리를 가진다.");
  EXPECT_EQ(PreviewLines(korean, fcEUCKR, 1, 5), u"대한민국은");
  const TEncodingSample bom = SampleOf(Fixture("latin1.utf16lebom.txt"));
  EXPECT_EQ(PreviewLines(bom, fcUNICODE, 1),
            u"Déjà vu : l'été dernier, à Noël, nous sommes allés à la forêt. Où est le château ?");
  const TEncodingSample crlf = SampleOf(std::string("one\r\ntwo\rthree\nfour", 19));
  EXPECT_EQ(PreviewLines(crlf, fcNONE, 3), u"one\ntwo\nthree");
  EXPECT_EQ(PreviewLines(crlf, fcNONE, 9), u"one\ntwo\nthree\nfour");
  EXPECT_EQ(PreviewLines(SampleOf(std::string("a\0b", 3)), fcASCII), u"a b");
  EXPECT_EQ(PreviewLines(SampleOf("\xF0\x9F\x98\x80!"), fcUTF8U, 1, 1), u"");  // a pair is not cut
  EXPECT_EQ(PreviewLines(SampleOf(""), fcUTF8U), u"");
}

class EncodingSampleTest : public testing_support::TempDirTest {};

// At most the first 64 KiB and 16 KiB from the middle are read: what lies
// elsewhere does not count, what lies in the middle does.
TEST_F(EncodingSampleTest, OnlyTheHeadAndTheMiddleAreRead) {
  const std::string line = EncodeText(u"吾輩は猫である。名前はまだ無い。\r\n", fcANSI);
  std::string sjis;
  while (sjis.size() < 400 * 1024) sjis += line;
  const std::string tail(1000, '\xFF');  // would make any reading fail
  const std::string path = Write("big.txt", sjis + tail);
  TEncodingSample sample;
  ASSERT_TRUE(ReadEncodingSample(path, sample));
  EXPECT_EQ(sample.FileSize, sjis.size() + tail.size());
  EXPECT_EQ(sample.Head, sjis.substr(0, kSampleHeadSize));
  const size_t middle = (sample.FileSize / 2) & ~size_t{1};
  EXPECT_EQ(sample.Middle, (sjis + tail).substr(middle, kSampleMiddleSize));
  EXPECT_TRUE(ReaderIsSure(sample, fcANSI));
  EXPECT_TRUE(TEncodingCandidates(sample).Find(fcANSI)->Clean);

  // ASCII at the head, Latin-1 in the middle.
  std::string mixed(200 * 1024, 'a');
  for (size_t at = 90 * 1024; at < 120 * 1024; at += 8) mixed.replace(at, 6, " caf\xE9 ");
  ASSERT_TRUE(ReadEncodingSample(Write("mixed.txt", mixed), sample));
  EXPECT_FALSE(ReaderIsSure(sample, fcNONE));
  EXPECT_EQ(TEncodingCandidates(sample).Ranked().front().Code, fcASCII);

  // Small files are read whole; missing files and folders are not read.
  ASSERT_TRUE(ReadEncodingSample(Write("small.txt", "abc"), sample));
  EXPECT_EQ(sample.Head, "abc");
  EXPECT_TRUE(sample.Middle.empty());
  EXPECT_FALSE(ReadEncodingSample(Path("missing"), sample));
  EXPECT_FALSE(ReadEncodingSample(dir_.string(), sample));
  EXPECT_FALSE(AssessOpenedFile(Path("missing"), fcNONE).Read);
}

}  // namespace
}  // namespace kelp
