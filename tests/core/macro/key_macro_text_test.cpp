/*
 * Tests turning key macro records into text and back. A record is six integers: kind, character
 * code, key data, Shift, Ctrl and Alt. MacroDataToText writes one CR LF line per record, with a
 * comment that shows the typed character in Shift_JIS. TextToMacroData, or the streaming
 * TKeyMacroTextReader, reads the first six integers of each line. Cases cover the layout,
 * comments, round trips, which tokens count as integers, invalid text that fails and empties the
 * list, and the record limit.
 */
#include "macro/key_macro_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelp {
namespace {

// Adds the records to a fresh list in order.
TKeyMacroDataList ListOf(const std::vector<TKeyMacroData>& records) {
  TKeyMacroDataList list;
  for (const auto& r : records) list.Add(r);
  return list;
}

// Pressing Shift+A, the "A" it types, "あ" from the input method, Enter, and
// Ctrl+Z held down long enough to repeat.
const std::vector<TKeyMacroData> kMixed = {
    {kMacroKeyDown, 0x41, 0x260001, 0x80, 0, 0}, {kMacroChar, 65, 0x260001, 0x80, 0, 0},
    {kMacroImeChar, 0x3042, 1, 0, 0, 0},         {kMacroKeyDown, 0x0D, 0x240001, 0, 0, 0},
    {kMacroChar, 13, 0x240001, 0, 0, 0},         {kMacroKeyDown, 0x5A, 0x40340001, 0, 0x80, 0},
};

// Key data is written in decimal: 0x260001 is 38 × 65536 + 1 = 2490369. Only CN_CHAR and
// WM_IME_CHAR lines get a comment; あ appears as its Shift_JIS bytes 82 A0, and Enter's 13 as #13.
TEST(KeyMacroText, WritesOneLinePerRecordInShiftJis) {
  const std::string expected =
      "CN_KEYDOWN: 48384, CharCode: 65, KeyData: 2490369, Shift: 128, Ctrl: 0, Alt: 0\r\n"
      "CN_CHAR: 48386, CharCode: 65, KeyData: 2490369, Shift: 128, Ctrl: 0, Alt: 0 // A\r\n"
      "WM_IME_CHAR: 646, CharCode: 12354, KeyData: 1, Shift: 0, Ctrl: 0, Alt: 0 // \x82\xA0\r\n"
      "CN_KEYDOWN: 48384, CharCode: 13, KeyData: 2359297, Shift: 0, Ctrl: 0, Alt: 0\r\n"
      "CN_CHAR: 48386, CharCode: 13, KeyData: 2359297, Shift: 0, Ctrl: 0, Alt: 0 // #13\r\n"
      "CN_KEYDOWN: 48384, CharCode: 90, KeyData: 1077149697, Shift: 0, Ctrl: 128, Alt: 0\r\n";
  EXPECT_EQ(MacroDataToText(ListOf(kMixed)), expected);
}

// Codes below 32 become '#' and a decimal number; from 32 up, a character Shift_JIS has is written
// as its one or two bytes, while one it lacks, or a lone surrogate half, becomes '?'.
TEST(KeyMacroText, CommentShowsTheCharacter) {
  struct Case {
    uint16_t code;
    std::string comment;
  } cases[] = {
      {0, "#0"},
      {9, "#9"},
      {31, "#31"},
      {32, " "},
      {'5', "5"},
      {'\'', "'"},
      {0xFF71, "\xB1"},      // half-width katakana A: one byte
      {0x00E9, "?"},         // e acute: not in Shift_JIS
      {0xD842, "?"},         // half of a surrogate pair
      {0x6F22, "\x8A\xBF"},  // a kanji: lead and trail byte
  };
  for (const auto& c : cases) {
    // Formats a single record; only its ending comment is checked.
    const std::string line = MacroDataLine({kMacroChar, c.code, 1, 0, 0, 0});
    const std::string tail = " // " + c.comment + "\r\n";
    ASSERT_GE(line.size(), tail.size());
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << c.code;
  }
}

// The added records carry key data of -5, INT64_MIN and INT64_MAX, Shift 1 with Ctrl 0x81 and Alt
// 255, comments of 7 and of quote marks, and a lone low surrogate, so reading must ignore what a
// comment holds and keep the full signed 64-bit range.
TEST(KeyMacroText, RoundTripKeepsEveryRecord) {
  std::vector<TKeyMacroData> records = kMixed;
  // Comments that look like numbers, quotes and a negative key data.
  records.push_back({kMacroChar, '7', -5, 1, 0x81, 255});
  records.push_back({kMacroChar, '\'', INT64_MIN, 0, 0, 0});
  records.push_back({kMacroChar, '"', INT64_MAX, 0, 0, 0});
  records.push_back({kMacroImeChar, 0xDFB7, 0, 0, 0, 0});
  const TKeyMacroDataList list = ListOf(records);
  TKeyMacroDataList read;
  ASSERT_TRUE(TextToMacroData(MacroDataToText(list), read));
  EXPECT_EQ(read, list);

  // The same text given one byte at a time.
  const std::string text = MacroDataToText(list);
  TKeyMacroDataList bytewise;
  TKeyMacroTextReader reader(bytewise);
  // Each one-byte piece must be accepted; Finish then reads any line still held, and the result
  // must equal reading the text whole.
  for (char c : text) ASSERT_TRUE(reader.Feed(std::string_view(&c, 1)));
  ASSERT_TRUE(reader.Finish());
  EXPECT_EQ(bytewise, list);
}

// Quoted tokens, 3.5, #4 and x97 are not integers and are skipped; '$' marks hexadecimal, so $BD02
// is 48386 and $61 is 97. A line with under six integers is ignored when it is the last line with
// content.
TEST(KeyMacroText, ReadsTheSixIntegersOfEachLine) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<TKeyMacroData> records;
  } cases[] = {
      {"the letter a",
       "CN_CHAR: 48386, CharCode: 97, KeyData: 1, Shift: 0, Ctrl: 0, Alt: 0 // a",
       {{kMacroChar, 97, 1, 0, 0, 0}}},
      {"bare numbers, LF and CR ends",
       "48384 65 1 0 0 0\n48386 97 1 0 0 0\r646 12354 1 0 0 0\r\n",
       {{kMacroKeyDown, 65, 1, 0, 0, 0}, {kMacroChar, 97, 1, 0, 0, 0}, {kMacroImeChar, 12354, 1, 0, 0, 0}}},
      {"integers after the sixth ignored", "48386 97 1 0 0 0 7 8 9", {{kMacroChar, 97, 1, 0, 0, 0}}},
      {"quoted digits, real numbers and character codes are not integers",
       "'1' \"2\" 3.5 #4 48386 x97 97 1 0 0 0",
       {{kMacroChar, 97, 1, 0, 0, 0}}},
      {"hexadecimal and negative", "$BD02 $61 -1 0 0 0", {{kMacroChar, 97, -1, 0, 0, 0}}},
      {"blank lines skipped", "\r\n  \r\n48386 97 1 0 0 0\r\n\r\n", {{kMacroChar, 97, 1, 0, 0, 0}}},
      {"a short last line ignored",
       "48386 97 1 0 0 0\r\nCN_CHAR: 48386, 98, 1\r\n\r\n",
       {{kMacroChar, 97, 1, 0, 0, 0}}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) {
    TKeyMacroDataList list;
    EXPECT_TRUE(TextToMacroData(c.text, list)) << c.name;
    EXPECT_EQ(list, ListOf(c.records)) << c.name;
  }
}

// A line with under six integers that is followed by another line fails the whole read. Ranges:
// character code 0 to 65535, modifiers 0 to 255, key data signed 64-bit, so 9223372036854775808 is
// one too many.
TEST(KeyMacroText, InvalidTextFailsAndClears) {
  const std::string good = "48386 97 1 0 0 0\r\n";
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"five numbers followed by another line",
       "CN_CHAR: 48386, CharCode: 97, KeyData: 1, Shift: 0, Ctrl: 0\r\n" + good},
      {"a line of words followed by another line", "hello\r\n" + good},
      {"an unknown kind", good + "16 0 0 0 0 0\r\n"},
      {"a character code beyond 16 bits", "48386 65536 1 0 0 0"},
      {"a negative character code", "48386 -1 1 0 0 0"},
      {"a modifier beyond a byte", "48386 97 1 0 256 0"},
      {"an integer beyond 64 bits", "48386 97 9223372036854775808 0 0 0"},
      {"a hexadecimal beyond 64 bits", "48386 97 $10000000000000000 0 0 0"},
      {"a line too long", good + std::string(kMaxKeyMacroLine + 1, ' ') + good},
  };
  for (const auto& c : cases) {
    TKeyMacroDataList list;
    // A record is added first, so the test shows that failure empties the list and does not just
    // leave it as it was.
    list.Add({kMacroChar, 1, 1, 0, 0, 0});
    EXPECT_FALSE(TextToMacroData(c.text, list)) << c.name;
    EXPECT_TRUE(list.Empty()) << c.name;
  }
}

// The test expects kMaxKeyMacroRecords lines to fill the list exactly. After that, Add returns
// nullptr, and one more line fails Feed, empties the list and makes Finish fail too.
TEST(KeyMacroText, RecordLimit) {
  const std::string line = "48386 97 1 0 0 0\n";
  std::string chunk;
  for (int i = 0; i < 1000; ++i) chunk += line;
  TKeyMacroDataList list;
  TKeyMacroTextReader reader(list);
  for (size_t i = 0; i < kMaxKeyMacroRecords / 1000; ++i) ASSERT_TRUE(reader.Feed(chunk));
  EXPECT_EQ(list.Count(), kMaxKeyMacroRecords);
  EXPECT_EQ(list.Add({kMacroChar, 1, 1, 0, 0, 0}), nullptr);
  EXPECT_FALSE(reader.Feed(line));
  EXPECT_TRUE(list.Empty());
  EXPECT_FALSE(reader.Finish());
}

}  // namespace
}  // namespace kelp
