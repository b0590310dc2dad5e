#include <gtest/gtest.h>

#include "convert/http_encode.h"

namespace kelp {
namespace {

TEST(HttpEncode, BytesOfShiftJisAreKeptPlussedOrEscaped) {
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"a b", u"a+b"},
      {u"AZaz09", u"AZaz09"},
      {u"!$'()*-._@", u"!$'()*-._@"},
      {u"~#&=+/:;,?%\"", u"%7E%23%26%3D%2B%2F%3A%3B%2C%3F%25%22"},
      {u"あ", u"%82%A0"},           // two bytes, one "%" each
      {u"漢字", u"%8A%BF%8E%9A"},   // 8ABF 8E9A
      {u"ｱ", u"%B1"},               // half-width katakana is one byte
      {u"x\ty\r\n", u"x%09y%0D%0A"},
      {u"表", u"%95%5C"},           // the second byte is a backslash: escaped
      {u"€", u"%3F"},               // not in the code page: "?"
      {std::u16string(u"ab\0cd", 5), u"ab"},  // the bytes end at the first zero
      {u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HttpEncode(c.in), c.out) << std::string(c.in.begin(), c.in.end());
  }
}

}  // namespace
}  // namespace kelp
