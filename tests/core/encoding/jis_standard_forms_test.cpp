// Text written on Linux keeps its JIS X 0208 characters: the JIS standard's
// code points (what input methods and glibc produce) are written in Shift_JIS,
// EUC-JP and ISO-2022-JP as the cells they stand for, count as representable,
// and the cells still read as code page 932's forms.
#include "encoding/jis_standard_forms.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "core/encoding/temp_dir.h"
#include "encoding/code_page.h"
#include "encoding/code_page_mask.h"
#include "encoding/euc_codec.h"
#include "encoding/jis_codec.h"
#include "encoding/text_file.h"

namespace kelp {
namespace {

struct FormCase {
  char16_t jis;      // the JIS standard's code point
  char16_t windows;  // what the cell reads as
  const char* sjis;
  const char* euc;
  const char* iso2022;
};

// Worked out from the cell numbers: 1-33 is 21 41 in JIS, A1 C1 in EUC-JP and
// 81 60 in Shift_JIS, and so on.
const FormCase kSeven[] = {
    {0x301C, 0xFF5E, "\x81\x60", "\xA1\xC1", "\x1B$B!A\x1B(B"},   // 〜 1-33
    {0x2016, 0x2225, "\x81\x61", "\xA1\xC2", "\x1B$B!B\x1B(B"},   // ‖ 1-34
    {0x2212, 0xFF0D, "\x81\x7C", "\xA1\xDD", "\x1B$B!]\x1B(B"},   // − 1-61
    {0x00A2, 0xFFE0, "\x81\x91", "\xA1\xF1", "\x1B$B!q\x1B(B"},   // ¢ 1-81
    {0x00A3, 0xFFE1, "\x81\x92", "\xA1\xF2", "\x1B$B!r\x1B(B"},   // £ 1-82
    {0x00AC, 0xFFE2, "\x81\xCA", "\xA2\xCC", "\x1B$B\"L\x1B(B"},  // ¬ 2-44
    {0x2014, 0x2015, "\x81\x5C", "\xA1\xBD", "\x1B$B!=\x1B(B"},   // — 1-29
};

class JisStandardForms : public testing_support::TempDirTest {};

TEST_F(JisStandardForms, WrittenAsTheirCellsAndRepresentable) {
  const uint8_t* mask = CodePageMaskTable();
  for (const FormCase& c : kSeven) {
    const std::u16string text(1, c.jis);
    const std::string hex = testing::PrintToString(text);
    const struct {
      TFileCode code;
      std::string bytes;
    } writes[] = {{fcANSI, c.sjis}, {fcEUC, c.euc}, {fcJIS, c.iso2022}, {fcNONE, c.sjis}};
    for (const auto& w : writes) {
      bool usedDefault = false;
      EXPECT_EQ(EncodeText(text, w.code, &usedDefault), w.bytes) << hex << " " << int(w.code);
      EXPECT_FALSE(usedDefault) << hex << " " << int(w.code);
      EXPECT_TRUE(IsRepresentable(text, w.code)) << hex << " " << int(w.code);
      EXPECT_EQ(mask[c.jis] & CodePageMaskOf(w.code), 0) << hex << " " << int(w.code);

      // Saved and read back: the same cell, now in code page 932's form.
      const std::string path = Path("form.txt");
      ASSERT_TRUE(SaveTextFile(path, text, w.code));
      EXPECT_EQ(Read(path), w.bytes) << hex;
      TFileCode code = w.code;
      bool failed = true, hadNul = true;
      EXPECT_EQ(LoadTextFile(path, code, false, failed, hadNul), std::u16string(1, c.windows)) << hex;
    }
    // The code page 932 forms write the same bytes.
    const std::u16string windows(1, c.windows);
    EXPECT_EQ(EncodeText(windows, fcANSI), c.sjis);
    EXPECT_EQ(EncodeText(windows, fcEUC), c.euc);
    EXPECT_EQ(EncodeText(windows, fcJIS), c.iso2022);
    EXPECT_EQ(WindowsFormOf(c.jis), c.windows);
  }
}

TEST_F(JisStandardForms, ReadingIsUnchanged) {
  EXPECT_EQ(CodePageToUnicode(932, "\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x5C"),
            u"\uFF5E\u2225\uFF0D\uFFE0\uFFE1\uFFE2\u2015");
  EXPECT_EQ(EucToUnicode("\xA1\xC1\xA1\xC2\xA1\xDD\xA1\xF1\xA1\xF2\xA2\xCC\xA1\xBD"),
            u"\uFF5E\u2225\uFF0D\uFFE0\uFFE1\uFFE2\u2015");
  EXPECT_EQ(JisToUnicode("\x1B$B!A!B!]!q!r\"L!=\x1B(B"), u"\uFF5E\u2225\uFF0D\uFFE0\uFFE1\uFFE2\u2015");
}

// Yen sign and overline would take the bytes of backslash and tilde, and a
// text in one of them mixed with the other is not written that way.
TEST_F(JisStandardForms, YenAndOverlineStayUnrepresentable) {
  for (const char16_t c : {char16_t(0x00A5), char16_t(0x203E)}) {
    const std::u16string text = std::u16string(u"a") + c;
    for (const TFileCode code : {fcANSI, fcEUC, fcJIS}) {
      bool usedDefault = false;
      EXPECT_EQ(EncodeText(text, code, &usedDefault), "a?") << int(code);
      EXPECT_TRUE(usedDefault) << int(code);
      EXPECT_FALSE(IsRepresentable(text, code)) << int(code);
      EXPECT_NE(CodePageMaskTable()[c] & CodePageMaskOf(code), 0) << int(code);
    }
  }
}

TEST_F(JisStandardForms, MixedLineKeepsEveryCharacter) {
  const std::u16string line = u"10時〜12時 ‖ −5℃ ¢ £ ¬ — ～";
  bool usedDefault = false;
  EXPECT_EQ(EncodeText(line, fcANSI, &usedDefault),
            "10\x8E\x9E\x81\x60"
            "12\x8E\x9E \x81\x61 \x81\x7C"
            "5\x81\x8E \x81\x91 \x81\x92 \x81\xCA \x81\x5C \x81\x60");
  EXPECT_FALSE(usedDefault);
  EXPECT_EQ(EncodeText(line, fcEUC, &usedDefault),
            "10\xBB\xFE\xA1\xC1"
            "12\xBB\xFE \xA1\xC2 \xA1\xDD"
            "5\xA1\xEE \xA1\xF1 \xA1\xF2 \xA2\xCC \xA1\xBD \xA1\xC1");
  EXPECT_FALSE(usedDefault);
  EXPECT_EQ(EncodeText(line, fcJIS, &usedDefault),
            "10\x1B$B;~!A\x1B(B"
            "12\x1B$B;~\x1B(B \x1B$B!B\x1B(B \x1B$B!]\x1B(B"
            "5\x1B$B!n\x1B(B \x1B$B!q\x1B(B \x1B$B!r\x1B(B \x1B$B\"L\x1B(B \x1B$B!=\x1B(B \x1B$B!A\x1B(B");
  EXPECT_FALSE(usedDefault);
}

// ---- every JIS X 0208 character against iconv

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // The whole conversion with the shift state closed at the end, or "FAILED".
  std::string Convert(const std::string& in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) return "FAILED";
    if (iconv(cd_, nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1)) return "FAILED";
    out.resize(out.size() - dstLeft);
    return out;
  }

 private:
  iconv_t cd_;
};

std::string Utf16LeBytes(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

// The JIS X 0208 characters as the JIS standard maps them, by glibc's EUC-JP
// table: rows 1 to 84 of every cell that has a character.
std::u16string JisX0208Characters() {
  Iconv euc("UTF-16LE", "EUC-JP");
  std::u16string out;
  if (!euc.ok()) return out;
  for (unsigned row = 0xA1; row <= 0xF4; ++row) {
    for (unsigned cell = 0xA1; cell <= 0xFE; ++cell) {
      const std::string u = euc.Convert({static_cast<char>(row), static_cast<char>(cell)});
      if (u.size() == 2)
        out.push_back(
            static_cast<char16_t>(static_cast<unsigned char>(u[0]) | static_cast<unsigned char>(u[1]) << 8));
    }
  }
  return out;
}

TEST(JisX0208, EveryCharacterWrittenAsIconvWritesIt) {
  const std::u16string all = JisX0208Characters();
  ASSERT_EQ(all.size(), 6879u);
  // The JIS standard's forms are what is tested here (six of the seven; glibc
  // reads 1-29 as U+2015, which the table test above covers with U+2014).
  for (const char16_t c : {0x301C, 0x2016, 0x2212, 0x00A2, 0x00A3, 0x00AC})
    EXPECT_NE(all.find(c), std::u16string::npos) << std::hex << unsigned(c);

  const struct {
    TFileCode code;
    const char* iconvName;
  } encodings[] = {{fcANSI, "CP932"}, {fcEUC, "EUC-JP"}, {fcJIS, "ISO-2022-JP"}};
  for (const auto& e : encodings) {
    Iconv reference(e.iconvName, "UTF-16LE");
    ASSERT_TRUE(reference.ok()) << e.iconvName;
    int differ = 0;
    for (const char16_t c : all) {
      const std::u16string one(1, c);
      bool usedDefault = false;
      const std::string ours = EncodeText(one, e.code, &usedDefault);
      const std::string theirs = reference.Convert(Utf16LeBytes(one));
      if (ours != theirs || usedDefault) {
        if (++differ <= 10)
          ADD_FAILURE() << e.iconvName << " U+" << std::hex << unsigned(c) << ": "
                        << testing::PrintToString(ours) << " vs " << testing::PrintToString(theirs);
      }
    }
    EXPECT_EQ(differ, 0) << e.iconvName;
    // As one text: one pair of escapes around the whole run in ISO-2022-JP.
    bool usedDefault = false;
    EXPECT_EQ(EncodeText(all, e.code, &usedDefault), reference.Convert(Utf16LeBytes(all))) << e.iconvName;
    EXPECT_FALSE(usedDefault) << e.iconvName;
    EXPECT_TRUE(IsRepresentable(all, e.code)) << e.iconvName;
  }
}

}  // namespace
}  // namespace kelp
