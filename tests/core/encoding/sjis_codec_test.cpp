#include "encoding/sjis_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "encoding/code_page.h"

namespace kelp {
namespace {

std::string Bytes(std::initializer_list<int> list) {
  std::string s;
  for (const int b : list) s += static_cast<char>(b);
  return s;
}

TEST(SjisCodec, DecodesAsTheWindowsTable) {
  const struct {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"\x82\xA0\x88\x9F", u"あ亜"},
      {"\x87\x40\xED\x40\xFA\x40", u"①纊ⅰ"},  // NEC special row, NEC-selected and IBM extensions
      {"\x81\x60\x5C\x7E", u"～\\~"},         // the wave dash as code page 932 has it; 5C and 7E stay ASCII
      {"\xB1\xDF", u"ｱﾟ"},
      {"\x80\xA0\xFD\xFE\xFF", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},  // single bytes iconv rejects
      {"a\x81", u"a\uFFFD"},                                        // a lead byte at the end
      {"\x81 \x82\x7F", u"\uFFFD \uFFFD\u007F"},                    // lead bytes with bad second bytes
      {"\x81\x81\x81", u"＝\uFFFD"},                                // the pair is read first
      {std::string("\0\r\n", 3), std::u16string(u"\0\r\n", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(SjisToUnicode(c.bytes), c.text) << c.bytes;
}

// Every one- and two-byte sequence, and every lead byte between two others,
// decode as the iconv layer decodes them.
TEST(SjisCodec, SameAsTheIconvLayerForShortInputs) {
  for (int a = 0; a < 256; ++a) {
    const std::string one = Bytes({a});
    ASSERT_EQ(SjisToUnicode(one), CodePageToUnicode(932, one)) << a;
    for (int b = 0; b < 256; ++b) {
      const std::string two = Bytes({a, b});
      ASSERT_EQ(SjisToUnicode(two), CodePageToUnicode(932, two)) << a << " " << b;
    }
  }
  for (int lead : {0x81, 0x9F, 0xE0, 0xEF, 0xF0, 0xFC})
    for (int b = 0; b < 256; ++b) {
      const std::string three = Bytes({lead, b, lead});
      ASSERT_EQ(SjisToUnicode(three), CodePageToUnicode(932, three)) << lead << " " << b;
    }
}

// Large inputs are decoded a piece at a time; a pair across the end of a
// piece, or a run of bytes that pair up by where it began, must come out as
// a reading in one go gives.
TEST(SjisCodec, SameAsTheIconvLayerForLargeInputs) {
  const size_t big = (size_t{4} << 20) + 12345;
  std::string random(big, '\0');
  uint64_t x = 0x9E3779B97F4A7C15ull;
  for (char& c : random) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    c = static_cast<char>(x >> 56);
  }
  // 81 is a lead byte and a second byte: how a run of them pairs up depends
  // on where the run began, many pieces before.
  std::string run(big, '\x81');
  run += "a";
  run.append(999, '\x81');
  std::string odd = "\x82" + run;
  // Pairs only.
  std::string pairs;
  while (pairs.size() < big) pairs += "\x82\xA0\x88\x9F";
  std::string mixed;
  while (mixed.size() < big) mixed += "\x93\xFA\x96\x7B\x8C\xEA text \x82\xA0\xB1\r\n";
  for (const std::string* in : {&random, &run, &odd, &pairs, &mixed}) {
    const std::u16string ours = SjisToUnicode(*in);
    EXPECT_TRUE(ours == CodePageToUnicode(932, *in)) << in->size();
  }
}

}  // namespace
}  // namespace kelp
