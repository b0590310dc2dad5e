/*
 * Tests the hand-over frame: a four-byte big-endian byte count followed by that many bytes of
 * UTF-8. EncodeHandOverFrame returns an empty string for text it refuses, meaning text longer than
 * 65536 bytes or text holding a NUL. ParseHandOverFrame reports hpNeedMore, hpFrame or hpBad, and
 * sets the text and the used-byte count only for hpFrame.
 */
#include "shell/hand_over.h"

#include <gtest/gtest.h>

#include "base/utf.h"

namespace kelp {
namespace {

using namespace std::string_literals;

TEST(HandOverFrame, EncodesTheLengthBigEndianBeforeTheUtf8) {
  // あ is three UTF-8 bytes, so the length field holds 3.
  EXPECT_EQ(EncodeHandOverFrame(u"あ"), "\x00\x00\x00\x03\xE3\x81\x82"s);
  EXPECT_EQ(EncodeHandOverFrame(u""), "\x00\x00\x00\x00"s);
  EXPECT_EQ(EncodeHandOverFrame(u"/j10"), "\x00\x00\x00\x04/j10"s);
  // 21845 characters of 3 bytes and one of 1: 65536 bytes, exactly the limit.
  std::u16string longest = std::u16string(21845, u'あ') + u"x";
  std::string frame = EncodeHandOverFrame(longest);
  ASSERT_EQ(frame.size(), 4u + 65536u);
  // 65536 is 0x00010000, written here in big-endian order.
  EXPECT_EQ(frame.substr(0, 4), "\x00\x01\x00\x00"s);
  EXPECT_EQ(EncodeHandOverFrame(longest + u"x"), "");  // one byte past it
  EXPECT_EQ(EncodeHandOverFrame(u"a\0b"s), "");        // a NUL could never be a name
}

TEST(HandOverFrame, ReadsCompleteFramesAndRefusesBadOnes) {
  struct Case {
    const char* what;
    std::string bytes;
    THandOverParse result;
    std::u16string text;
    size_t used;
  };
  // hpBad comes from the header alone once the announced length tops 65536, without waiting for
  // the payload; "/hom" read as a length is far above that.
  const Case cases[] = {
      {"nothing yet", "", THandOverParse::hpNeedMore, u"", 0},
      {"half a length", "\x00\x00"s, THandOverParse::hpNeedMore, u"", 0},
      {"the length only", "\x00\x00\x00\x05"s, THandOverParse::hpNeedMore, u"", 0},
      {"one byte short", "\x00\x00\x00\x05/tmp"s, THandOverParse::hpNeedMore, u"", 0},
      {"the empty string", "\x00\x00\x00\x00"s, THandOverParse::hpFrame, u"", 4},
      {"a path", "\x00\x00\x00\x06/a.txt"s, THandOverParse::hpFrame, u"/a.txt", 10},
      {"a frame and the start of the next", "\x00\x00\x00\x01x\x00\x00"s, THandOverParse::hpFrame, u"x", 5},
      {"Japanese and beyond the BMP", "\x00\x00\x00\x07\xE3\x81\x82\xF0\x9F\x98\x80"s,
       THandOverParse::hpFrame, u"あ\U0001F600", 11},
      {"the limit, waiting", "\x00\x01\x00\x00"s, THandOverParse::hpNeedMore, u"", 0},
      {"one past the limit", "\x00\x01\x00\x01"s, THandOverParse::hpBad, u"", 0},
      {"four gigabytes announced", "\xFF\xFF\xFF\xFF"s, THandOverParse::hpBad, u"", 0},
      {"text read as a length", "/home/u/a.txt", THandOverParse::hpBad, u"", 0},
      {"a NUL inside",
       "\x00\x00\x00\x03"
       "a\x00"
       "b"s,
       THandOverParse::hpBad, u"", 0},
      {"a stray continuation byte",
       "\x00\x00\x00\x02"
       "a\x80"s,
       THandOverParse::hpBad, u"", 0},
      {"an overlong slash", "\x00\x00\x00\x02\xC0\xAF"s, THandOverParse::hpBad, u"", 0},
      {"an encoded surrogate", "\x00\x00\x00\x03\xED\xA0\x80"s, THandOverParse::hpBad, u"", 0},
      {"a character cut by the frame's end", "\x00\x00\x00\x02\xE3\x81\x82"s, THandOverParse::hpBad, u"", 0},
  };
  // text and used start with marker values, so a non-frame result can be shown to leave them
  // untouched.
  for (const Case& c : cases) {
    std::u16string text = u"unchanged";
    size_t used = 99;
    EXPECT_EQ(ParseHandOverFrame(c.bytes, text, used), c.result) << c.what;
    if (c.result == THandOverParse::hpFrame) {
      EXPECT_EQ(text, c.text) << c.what;
      EXPECT_EQ(used, c.used) << c.what;
    } else {
      EXPECT_EQ(text, u"unchanged") << c.what;
      EXPECT_EQ(used, 99u) << c.what;
    }
  }
}

// Frames encoded back to back parse in order, each call consuming `used` bytes; the final empty
// string closes the series.
TEST(HandOverFrame, ASeriesReadsBackInOrder) {
  const std::u16string series[] = {u"/j10", u"/home/u/メモ 1.txt", u"/home/u/b.txt", u""};
  std::string stream;
  for (const auto& s : series) stream += EncodeHandOverFrame(s);
  std::string_view rest = stream;
  for (const auto& expected : series) {
    std::u16string text;
    size_t used = 0;
    ASSERT_EQ(ParseHandOverFrame(rest, text, used), THandOverParse::hpFrame);
    EXPECT_EQ(text, expected);
    // Moving past `used` bytes puts the next header at the front.
    rest.remove_prefix(used);
  }
  EXPECT_TRUE(rest.empty());
}

}  // namespace
}  // namespace kelp
