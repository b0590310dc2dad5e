// Large files are read in two halves at once and decoded a piece at a time:
// what comes out is what reading and decoding them in one go gives.
#include <gtest/gtest.h>

#include <string>

#include "encoding/code_page.h"
#include "base/file_bytes.h"
#include "encoding/text_file.h"
#include "temp_dir.h"

namespace kelp {
namespace {

class LargeFileTest : public testing_support::TempDirTest {};

TEST_F(LargeFileTest, ReadsEveryByteInOrder) {
  std::string bytes((size_t{9} << 20) + 3, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + i / 4096) & 0xFF);
  const std::string path = Write("big", bytes);
  std::string got;
  ASSERT_TRUE(ReadRegularFile(path, 2147483647, got));
  EXPECT_TRUE(got == bytes);
  // The limit cuts a large file too.
  ASSERT_TRUE(ReadRegularFile(path, (size_t{8} << 20) + 5, got));
  EXPECT_TRUE(got == bytes.substr(0, (size_t{8} << 20) + 5));
}

TEST_F(LargeFileTest, ShiftJisTextLoadsAsTheIconvLayerDecodesIt) {
  std::string bytes;
  while (bytes.size() < (size_t{9} << 20))
    bytes += "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\xB6\x8F\xCD text \xB1\xB2\r\n\x82\xA0\x82\xA2\x82\xA4\r\n";
  const std::string path = Write("sjis.txt", bytes);
  TFileCode code = fcNONE;
  bool failed = true, hadNul = true;
  const std::u16string text = LoadTextFile(path, code, true, failed, hadNul);
  EXPECT_FALSE(failed);
  EXPECT_FALSE(hadNul);
  EXPECT_EQ(code, fcANSI);
  EXPECT_TRUE(text == CodePageToUnicode(932, bytes));
}

// Files of the kernel say they are empty and are not: they are read to their
// end all the same.
TEST_F(LargeFileTest, AFileLongerThanItsSizeIsReadToItsEnd) {
  TFileCode code = fcNONE;
  bool failed = true, hadNul = true;
  const std::u16string text = LoadTextFile("/proc/self/status", code, true, failed, hadNul);
  EXPECT_FALSE(failed);
  EXPECT_NE(text.find(u"VmRSS:"), std::u16string::npos);
}

}  // namespace
}  // namespace kelp
