#include "base/utf.h"

#include <gtest/gtest.h>

namespace kelp {
namespace {

TEST(Utf, RoundTripsEveryPlane) {
  const std::u16string text = u"a\u00e9\u3042\U0001F600z";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
  EXPECT_EQ(Utf16ToUtf8(u"\u3042"), "\xE3\x81\x82");
}

TEST(Utf, MalformedInputBecomesReplacementPerByte) {
  struct Case {
    std::string in;
    std::u16string out;
  } cases[] = {
      {"\x80", u"\uFFFD"},                      // stray continuation
      {"a\xE3\x81", u"a\uFFFD\uFFFD"},          // truncated at the end
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xE3\x41", u"\uFFFDA"},                 // broken by an ASCII byte
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << c.in;
}

TEST(Utf, LoneSurrogateEncodesAsReplacement) {
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
}

TEST(Utf, WellFormedCheckRefusesEveryMalformedSequence) {
  struct Case {
    std::string in;
    bool ok;
  } cases[] = {
      {"", true},
      {"plain /path.txt", true},
      {"\xE3\x81\x82", true},       // あ
      {"\xF0\x9F\x98\x80", true},   // U+1F600
      {"\xEF\xBF\xBD", true},       // U+FFFD itself is a character
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF, the last one
      {"\xED\x9F\xBF", true},       // U+D7FF, just below the surrogates
      {"\x80", false},              // stray continuation
      {"a\xE3\x81", false},         // truncated at the end
      {"\xC0\xAF", false},          // overlong '/'
      {"\xC1\xBF", false},          // overlong
      {"\xE0\x9F\xBF", false},      // overlong three-byte form
      {"\xF0\x8F\xBF\xBF", false},  // overlong four-byte form
      {"\xED\xA0\x80", false},      // encoded surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xF5\x80\x80\x80", false},  // no such lead byte
      {"\xFF", false},
      {"\xE3\x41\x82", false},      // broken by an ASCII byte
      {"\xE3\x81\x82\x82", false},  // one continuation too many
  };
  for (const auto& c : cases) EXPECT_EQ(IsWellFormedUtf8(c.in), c.ok) << c.in;
}

}  // namespace
}  // namespace kelp
