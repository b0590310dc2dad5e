/*
 * Tests the printer settings, the header text expander and the paper table. The settings tests
 * check the stored defaults and that every numeric setter clamps to its own range. The header
 * tests feed ParseHeaderText a fixed clock, a page number and a file path, and compare the
 * expanded text. The paper tests look up identifiers and compare names and sizes, including
 * identifiers the table does not know.
 */
#include "print/printer_settings.h"

#include <gtest/gtest.h>

#include "print/header_text.h"
#include "print/paper_table.h"

namespace kelp {
namespace {

// LastLine defaults to 0 although its setter never stores less than 1.
TEST(PrinterSettings, Defaults) {
  const TNotePadPrinterSettings s;
  EXPECT_EQ(s.RangeOption(), roWhole);
  EXPECT_EQ(s.StartPage(), 1);
  EXPECT_EQ(s.LastPage(), 1);
  EXPECT_EQ(s.MarginLeft(), 0);
  EXPECT_EQ(s.MarginRight(), 0);
  EXPECT_EQ(s.MarginTop(), 0);
  EXPECT_EQ(s.MarginBottom(), 0);
  EXPECT_EQ(s.Header(), u"");
  EXPECT_EQ(s.Footer(), u"");
  EXPECT_EQ(s.HeaderAlign(), haNone);
  EXPECT_EQ(s.FooterAlign(), haNone);
  EXPECT_FALSE(s.LineNumber());
  EXPECT_EQ(s.ColumnCount(), 1);
  EXPECT_EQ(s.ColumnSpace(), 10);
  EXPECT_EQ(s.MarginLine(), 0);
  EXPECT_EQ(s.FirstLineNumber(), 1);
  EXPECT_EQ(s.LineRangeOption(), roWhole);
  EXPECT_EQ(s.StartLine(), 1);
  EXPECT_EQ(s.LastLine(), 0);
  EXPECT_EQ(s.PrintMode(), pmBW);
  EXPECT_EQ(s.FileName(), u"");
  EXPECT_EQ(s.Font().Name, u"IPAGothic");
  EXPECT_EQ(s.Font().Size, 10);
}

// Pairs each setter with its getter through member pointers so one loop checks every field against
// its low and high bounds.
TEST(PrinterSettings, SettersClamp) {
  using Setter = void (TNotePadPrinterSettings::*)(int64_t);
  using Getter = int64_t (TNotePadPrinterSettings::*)() const;
  const struct {
    const char* name;
    Setter set;
    Getter get;
    int64_t low, high;
  } fields[] = {
      {"StartPage", &TNotePadPrinterSettings::SetStartPage, &TNotePadPrinterSettings::StartPage, 1, 999999},
      {"LastPage", &TNotePadPrinterSettings::SetLastPage, &TNotePadPrinterSettings::LastPage, 1, 999999},
      {"MarginLeft", &TNotePadPrinterSettings::SetMarginLeft, &TNotePadPrinterSettings::MarginLeft, 0, 100},
      {"MarginRight", &TNotePadPrinterSettings::SetMarginRight, &TNotePadPrinterSettings::MarginRight, 0,
       100},
      {"MarginTop", &TNotePadPrinterSettings::SetMarginTop, &TNotePadPrinterSettings::MarginTop, 0, 100},
      {"MarginBottom", &TNotePadPrinterSettings::SetMarginBottom, &TNotePadPrinterSettings::MarginBottom, 0,
       100},
      {"ColumnCount", &TNotePadPrinterSettings::SetColumnCount, &TNotePadPrinterSettings::ColumnCount, 1, 3},
      {"ColumnSpace", &TNotePadPrinterSettings::SetColumnSpace, &TNotePadPrinterSettings::ColumnSpace, 0,
       100},
      {"MarginLine", &TNotePadPrinterSettings::SetMarginLine, &TNotePadPrinterSettings::MarginLine, 0, 100},
      {"FirstLineNumber", &TNotePadPrinterSettings::SetFirstLineNumber,
       &TNotePadPrinterSettings::FirstLineNumber, 1, 999999},
      {"StartLine", &TNotePadPrinterSettings::SetStartLine, &TNotePadPrinterSettings::StartLine, 1, 999999},
      {"LastLine", &TNotePadPrinterSettings::SetLastLine, &TNotePadPrinterSettings::LastLine, 1, 999999},
  };
  for (const auto& f : fields) {
    TNotePadPrinterSettings s;
    (s.*f.set)(f.low - 1);
    EXPECT_EQ((s.*f.get)(), f.low) << f.name;
    (s.*f.set)(f.high + 1);
    EXPECT_EQ((s.*f.get)(), f.high) << f.name;
    (s.*f.set)(-5000000);
    EXPECT_EQ((s.*f.get)(), f.low) << f.name;
    (s.*f.set)(2);
    EXPECT_EQ((s.*f.get)(), 2) << f.name;
  }
}

TEST(HeaderText, Placeholders) {
  // A fixed clock makes %y, %m, %d and %t expand the same way on each run; month and day come out
  // without zero padding.
  const THeaderClock clock{2024, 3, 7, u"9:05:02"};
  const struct {
    const char16_t* text;
    int64_t page;
    const char16_t* file;
    const char16_t* out;
  } cases[] = {
      {u"%F - %p", 3, u"/doc/a.txt", u"a.txt - 3"},
      {u"%f", 1, u"/doc/a.txt", u"/doc/a.txt"},
      {u"%F", 1, u"a.txt", u"a.txt"},                    // no folder
      {u"%F", 1, u"/doc/", u""},                         // a folder alone
      {u"%F", 1, u"C:\\doc\\b.txt", u"C:\\doc\\b.txt"},  // backslashes are part of Linux names
      {u"%y/%m/%d %t", 1, u"", u"2024/3/7 9:05:02"},
      {u"100%% %q%", 12, u"", u"100% q%"},  // any other character stands for itself; a last % stays
      {u"ページ %p / 全体", 999999, u"", u"ページ 999999 / 全体"},
      {u"", 1, u"x", u""},
  };
  // Counts the cases so a failure message names the one that failed.
  int row = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(ParseHeaderText(c.text, c.page, c.file, clock), c.out) << "case " << row;
    ++row;
  }
}

// Each listed identifier must have an entry with this name and size.
TEST(PaperTable, IdentifiersNamesAndSizes) {
  const struct {
    int id;
    const char16_t* name;
    int64_t w, h;
  } cases[] = {
      {1, u"DMPAPER_LETTER", 216, 279},       {3, u"DMPAPER_TABLOID", 279, 432},
      {8, u"DMPAPER_A3", 297, 420},           {9, u"DMPAPER_A4", 210, 297},
      {11, u"DMPAPER_A5", 148, 210},          {12, u"DMPAPER_B4", 250, 354},
      {13, u"DMPAPER_B5", 182, 257},          {24, u"DMPAPER_CSHEET", 100, 100},
      {26, u"DMPAPER_ESHEET", 100, 100},      {43, u"DMPAPER_JAPANESE_POSTCARD", 100, 148},
      {48, u"DMPAPER_RESERVED_48", 100, 100}, {49, u"DMPAPER_RESERVED_49", 100, 100},
      {66, u"DMPAPER_A2", 420, 594},          {68, u"DMPAPER_A3_EXTRA_TRANSVERSE", 322, 445},
  };
  for (const auto& c : cases) {
    const TPaperInfo* p = PaperInfoOf(c.id);
    ASSERT_NE(p, nullptr) << c.id;
    EXPECT_EQ(p->Name, c.name) << c.id;
    EXPECT_EQ(p->Size, (TDotSize{c.w, c.h})) << c.id;
  }
  // Identifiers outside the table give nullptr, so callers must check the result before reading
  // it.
  EXPECT_EQ(PaperInfoOf(0), nullptr);
  EXPECT_EQ(PaperInfoOf(69), nullptr);
  EXPECT_EQ(PaperInfoOf(-9), nullptr);
  // The A4 constant is the identifier whose entry the table above names DMPAPER_A4.
  EXPECT_EQ(kPaperA4, 9);
}

}  // namespace
}  // namespace kelp
