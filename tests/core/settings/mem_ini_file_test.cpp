/*
 * Checks TMemIniFile, an in-memory ini file with case-insensitive section and key names that keeps
 * the spelling and order of each name's first write, and TMemIniFileW, which stores free text as
 * ASCII UTF-7 and writes the whole file with a [UNICODE] marker section. The tests follow the
 * parsing of lines, the reading of integers and flags, the rule that decides when a stored value
 * is decoded, and the decoding of file bytes with and without a byte order mark. Damaged files,
 * pipes and folders give whatever can be read, or nothing at all.
 */
#include "settings/mem_ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/utf.h"
#include "settings/ini_codec.h"
#include "temp_dir.h"

namespace kelp {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using namespace std::string_literals;

TEST(MemIniFile, SectionsAndKeysIgnoreCaseAndKeepFirstWrittenOrder) {
  TMemIniFile ini;
  ini.WriteString(u"Beta", u"Two", u"2");
  ini.WriteString(u"alpha", u"One", u"1");
  ini.WriteString(u"BETA", u"one", u"1b");
  ini.WriteString(u"beta", u"TWO", u"2 again");  // replaced in place, first spelling kept
  EXPECT_EQ(ini.ReadString(u"bEtA", u"tWo", u""), u"2 again");
  // Each section is written as its header and key=value lines, with a blank line before the next
  // section.
  EXPECT_EQ(ini.GetText(), u"[Beta]\nTwo=2 again\none=1b\n\n[alpha]\nOne=1\n");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::u16string>{u"Beta", u"alpha"}));

  TMemIniFile copy = ini;  // a copy is a file of its own
  copy.WriteString(u"beta", u"two", u"copy");
  copy.EraseSection(u"alpha");
  EXPECT_EQ(ini.ReadString(u"beta", u"two", u""), u"2 again");
  EXPECT_TRUE(ini.SectionExists(u"alpha"));
  EXPECT_EQ(copy.ReadString(u"BETA", u"TWO", u""), u"copy");

  ini.DeleteKey(u"BETA", u"TWO");
  EXPECT_FALSE(ini.ValueExists(u"beta", u"two"));
  ini.EraseSection(u"ALPHA");
  EXPECT_FALSE(ini.SectionExists(u"alpha"));
}

TEST(MemIniFile, ParsesLinesWithTheFirstEqualsSignAndKeepsValueBlanks) {
  TMemIniFile ini;
  // Lines may end in CRLF, LF or a lone CR. Lines before the first section, comments and lines
  // without "=" are dropped; blanks around a section name and a key are trimmed, but the value
  // after the first "=" keeps them.
  ini.SetText(
      u"orphan=before any section\r\n"
      u"  [ Sec ]  \r\n"
      u"; a comment\r\n"
      u"Key = a=b=c \r\n"
      u"no equals sign\n"
      u"Empty=\r"
      u"key=later duplicate\n"
      u"[sec]\n"
      u"More=1");
  // The second "[sec]" header adds to the first section rather than starting a new one.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::u16string>{u"Sec"}));
  EXPECT_EQ(ini.ReadSection(u"SEC"), (std::vector<std::u16string>{u"Key", u"Empty", u"More"}));
  // The earlier value wins: the later duplicate "key" line neither replaces it nor adds a key.
  EXPECT_EQ(ini.ReadString(u"sec", u"key", u"?"), u" a=b=c ");
  EXPECT_EQ(ini.ReadString(u"sec", u"empty", u"?"), u"");
  EXPECT_EQ(ini.ReadString(u"sec", u"more", u"?"), u"1");
  // The line before any section belongs to none and cannot be read.
  EXPECT_EQ(ini.ReadString(u"none", u"orphan", u"?"), u"?");
}

// Decimal, 0x or 0X hex and $ hex are accepted, with blanks around them; "$FFFFFFFF" keeps its 32
// bits and reads as -1, while values that do not fit in 32 bits, partial numbers and empty text
// give the default. Every flag but "0" reads true, and with a default of true this also covers
// unreadable values.
TEST(MemIniFile, IntegersAndFlags) {
  struct Case {
    std::u16string value;
    int32_t integer;  // read with default -7
    bool flag;        // read with default true
  } cases[] = {
      {u"42", 42, true},
      {u"-15", -15, true},
      {u"0", 0, false},
      {u"0x10", 16, true},
      {u"0X1f", 31, true},
      {u"$20", 32, true},
      {u"$FFFFFFFF", -1, true},
      {u"2147483647", 2147483647, true},
      {u"-2147483648", -2147483647 - 1, true},
      {u"2147483648", -7, true},  // does not fit: default
      {u"$100000000", -7, true},
      {u" 12 ", 12, true},
      {u"abc", -7, true},
      {u"12abc", -7, true},
      {u"0x", -7, true},
      {u"$", -7, true},
      {u"", -7, true},
      {u"1.5", -7, true},
  };
  for (const auto& c : cases) {
    TMemIniFile ini;
    ini.WriteString(u"S", u"K", c.value);
    EXPECT_EQ(ini.ReadInteger(u"S", u"K", -7), c.integer) << Utf16ToUtf8(c.value);
    EXPECT_EQ(ini.ReadBool(u"S", u"K", true), c.flag) << Utf16ToUtf8(c.value);
  }
  TMemIniFile ini;
  EXPECT_EQ(ini.ReadInteger(u"S", u"missing", 5), 5);
  // A missing flag gives its default.
  EXPECT_FALSE(ini.ReadBool(u"S", u"missing", false));
  ini.WriteInteger(u"S", u"I", -123);
  ini.WriteBool(u"S", u"T", true);
  ini.WriteBool(u"S", u"F", false);
  ini.WriteInt64(u"S", u"L", 5000000000);
  // Flags are written as 1 and 0.
  EXPECT_EQ(ini.GetText(), u"[S]\nI=-123\nT=1\nF=0\nL=5000000000\n");
  EXPECT_EQ(ini.ReadInt64(u"S", u"L", 0), 5000000000);
  // 5000000000 needs more than 32 bits, so ReadInteger falls back to the default while ReadInt64
  // reads it.
  EXPECT_EQ(ini.ReadInteger(u"S", u"L", 3), 3);  // too large for 32 bits
}

TEST(MemIniFileW, FreeTextIsStoredAsAsciiUtf7AndReadBack) {
  const std::u16string values[] = {
      u"C:\\Users\\太郎\\メモ.txt",
      u"/home/user/plain.txt",
      u"a+b",
      u"  blanks kept  ",
      u"two\nlines\r\n",
      u"tab\there",
      u"絵文字😀",
      u"",
  };
  TMemIniFileW ini;
  for (const auto& v : values) {
    // Each round writes to the same key, so the stored form checked below is that of the current
    // value.
    ini.WriteStringW(u"S", u"K", v);
    const std::u16string stored = ini.ReadString(u"S", u"K", u"");
    for (char16_t c : stored) {
      EXPECT_LT(c, 0x80) << Utf16ToUtf8(v);
      EXPECT_NE(c, u'\n');
      EXPECT_NE(c, u'\r');
    }
    EXPECT_EQ(ini.ReadStringW(u"S", u"K", u"default"), v) << Utf16ToUtf8(stored);
  }
  ini.WriteStringW(u"S", u"ascii", u"/home/user/plain.txt");
  // Plain ASCII with no "+" is stored unchanged.
  EXPECT_EQ(ini.ReadString(u"S", u"ascii", u""), u"/home/user/plain.txt");  // ASCII is stored as it is
  ini.WriteStringW(u"S", u"jp", u"日本");
  const std::u16string jp = ini.ReadString(u"S", u"jp", u"");
  // Non-ASCII text is stored between "+" and "-".
  EXPECT_EQ(jp.front(), u'+');
  EXPECT_EQ(jp.back(), u'-');
}

// A stored value is decoded only when it is well-formed UTF-7, decodes to fewer characters than it
// has, and differs from the default: "+MEI-" is 5 characters that decode to 1, so it is decoded
// unless it equals the default.
TEST(MemIniFileW, ReadRuleForStoredValues) {
  struct Case {
    std::u16string stored, def, expected;
  } cases[] = {
      {u"+MEI-", u"", u"あ"},               // UTF-7
      {u"a+-b", u"", u"a+b"},               // fewer characters than bytes: decoded
      {u"plain", u"", u"plain"},            // same count: as it stands
      {u"+MEI-", u"+MEI-", u"+MEI-"},       // equal to the default: not decoded
      {u"C:\\a+b\\c", u"", u"C:\\a+b\\c"},  // not well-formed UTF-7: as it stands
      {u"ページ", u"", u"ページ"},          // raw non-ASCII text: as it stands
      {u"+-", u"", u"+"},
  };
  for (const auto& c : cases) {
    TMemIniFileW ini;
    ini.WriteString(u"S", u"K", c.stored);
    EXPECT_EQ(ini.ReadStringW(u"S", u"K", c.def), c.expected) << Utf16ToUtf8(c.stored);
  }
  TMemIniFileW ini;
  EXPECT_EQ(ini.ReadStringW(u"S", u"missing", u"+MEI-"), u"+MEI-");
}

TEST(MemIniFileW, UpdateFileWritesTheMarkerAndTheWholeFile) {
  TempDir dir;
  const std::string path = dir.File("kelp.ini");
  {
    TMemIniFileW ini(path);
    ini.WriteStringW(u"FONT", u"NAME", u"ＭＳ ゴシック");
    ASSERT_TRUE(ini.UpdateFile());
  }
  const std::string bytes = ReadBytes(path);
  // The marker section holds the single key "+" with kUnicodeMarkerValue.
  EXPECT_NE(bytes.find("[UNICODE]\n+=" + Utf16ToUtf8(kUnicodeMarkerValue) + "\n"), std::string::npos);
  const size_t name = bytes.find("\nNAME=+");
  ASSERT_NE(name, std::string::npos);
  const size_t end = bytes.find('\n', name + 1);
  // The encoded value is closed by "-" just before the line end, and every byte of the line is
  // ASCII.
  EXPECT_EQ(bytes[end - 1], '-');  // "+" ... "-" around the encoded characters
  for (size_t i = name; i < end; ++i) EXPECT_LT(static_cast<unsigned char>(bytes[i]), 0x80);
  const TMemIniFileW again(path);
  EXPECT_EQ(again.ReadStringW(u"font", u"name", u""), u"ＭＳ ゴシック");
  // The marker section is written after all the other sections.
  EXPECT_EQ(again.ReadSections().back(), u"UNICODE");

  TMemIniFileW unnamed;
  // An instance without a file name has nowhere to write, so UpdateFile fails.
  EXPECT_FALSE(unnamed.UpdateFile());
}

TEST(MemIniFile, ReadsByteOrderMarksAndFilesWithout) {
  const std::u16string text = u"[S]\nK=値\n";
  const std::string utf8 = Utf16ToUtf8(text);
  // The UTF-16 files are built unit by unit, after their byte order marks, low byte first for
  // little-endian and high byte first for big-endian.
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  for (char16_t c : text) {
    le += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    be += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
  }
  // All five forms must decode to the same text; the last has no mark and is not valid UTF-8,
  // since its first byte cannot start a UTF-8 character.
  const std::string files[] = {utf8, "\xEF\xBB\xBF" + utf8, le, be, "[S]\nK=\x92\x6C\n" /* Shift_JIS */};
  for (const auto& bytes : files) EXPECT_EQ(DecodeIniFileBytes(bytes), text);
  EXPECT_EQ(DecodeIniFileBytes(""), u"");
}

TEST(MemIniFile, CorruptOrTruncatedFilesGiveWhatCanBeRead) {
  TempDir dir;
  const std::string path = dir.File("broken.ini");
  struct Case {
    std::string bytes;
    int32_t top, left;  // -1: not readable
  } cases[] = {
      {"[RECT]\nTOP=12\nLEFT=3\x00\x01\x02garbage\n[BR"s, 12, -1},
      {"\xFF\xFE[\0R\0E"s, -1, -1},              // UTF-16 cut in the middle of a character
      {"[RECT]\nLEFT=4\nTOP=1\xE3\x81", -1, 4},  // truncated inside a multi-byte character
      {std::string(4096, '\xFF'), -1, -1},
      {"[RECT\nTOP=5\n", -1, -1},
      {"[RECT]\nTOP=12\nLEFT=3", 12, 3},  // a last line without line end
  };
  // The same path is overwritten for each case, so no case reads bytes left by an earlier one.
  for (const auto& c : cases) {
    WriteBytes(path, c.bytes);
    const TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger(u"RECT", u"TOP", -1), c.top) << c.bytes;
    EXPECT_EQ(ini.ReadInteger(u"RECT", u"LEFT", -1), c.left) << c.bytes;
  }
  const TMemIniFile missing(dir.File("missing.ini"));
  EXPECT_TRUE(missing.ReadSections().empty());
}

// A named pipe or a folder given as the settings file is refused at once and
// reads as empty; it must not wait for a writer.
TEST(MemIniFile, APipeOrFolderAsTheFileReadsAsEmpty) {
  TempDir dir;
  const std::string pipe = dir.File("kelp.ini");
  // The FIFO has no writer, so any read that waited for one would hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const TMemIniFile fromPipe(pipe);
  EXPECT_TRUE(fromPipe.ReadSections().empty());
  const TMemIniFile fromFolder(dir.Path());
  EXPECT_TRUE(fromFolder.ReadSections().empty());
  // ReadFileBytes gives no value for the pipe rather than empty contents.
  EXPECT_FALSE(ReadFileBytes(pipe).has_value());
}

}  // namespace
}  // namespace kelp
