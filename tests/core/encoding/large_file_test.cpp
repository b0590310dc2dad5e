// Large files are read in two halves at once and decoded a piece at a time:
// what comes out is what reading and decoding them in one go gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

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

// The worker's reader, in small pieces, gives what the reader in one go gives,
// for every kind of file: the text, the encoding found, the NUL flag.
TEST_F(LargeFileTest, ReadingInPiecesGivesWhatReadingInOneGoGives) {
  const std::string sjis = "\x93\xFA\x96\x7B\x8C\xEA\r\n\x82\xA0 ab\r\n\xB1\xB2\n\x82\xA2\x82\xA4\r\nend";
  const struct {
    const char* name;
    std::string bytes;
    TFileCode code;  // fcNONE: detected
  } cases[] = {
      {"sjis", sjis, fcNONE},
      {"sjis given", sjis, fcANSI},
      {"utf16le", std::string("\xFF\xFE\x42\x30\x0A\x00\x44\x30\x3D\xD8\x00\xDE\x0A\x00x\x00", 16), fcNONE},
      {"utf16be", std::string("\xFE\xFF\x30\x42\x00\x0A\x30\x44\x00\x0A\x00", 11), fcNONE},
      {"utf8 mark", "\xEF\xBB\xBF\xE3\x81\x82\nabc\n\xE3\x81\x84\xE3\x81\x86\n", fcNONE},
      {"utf8", "\xE3\x81\x82\xE3\x81\x84\n\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A\nxyz\n", fcNONE},
      {"euc", "\xA4\xA2\xA4\xA4\n\xB4\xC1\xBB\xFA\n\x8E\xB1\n\xA4\xA6\xA4\xA8\xA4\xAA\n", fcNONE},
      {"jis", "\x1B$B$\"$$\x1B(B\n\x1B$B4A;z\x1B(B\nabc\n", fcNONE},
      {"nul", std::string("ab\0cd\n\x82\xA0\0\n", 10), fcNONE},
      {"ascii", std::string("a\0b\ncd\ne\xE9\n", 11), fcASCII},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.name, c.bytes);
    TFileCode wholeCode = c.code;
    bool wholeFailed = true, wholeNul = false;
    const std::u16string whole = LoadTextFile(path, wholeCode, true, wholeFailed, wholeNul);
    for (size_t piece : {2u, 3u, 5u, 8u, 64u}) {
      SCOPED_TRACE(piece);
      TFileCode code = c.code;
      bool failed = true, hadNul = false, stopped = true;
      std::vector<uint64_t> steps;
      uint64_t all = 0;
      const std::u16string text = LoadTextFileInPieces(
          path, code, true, failed, hadNul,
          [&](uint64_t done, uint64_t total) {
            steps.push_back(done);
            all = total;
            return true;
          },
          stopped, piece);
      EXPECT_FALSE(failed);
      EXPECT_FALSE(stopped);
      EXPECT_TRUE(text == whole);
      EXPECT_EQ(code, wholeCode);
      EXPECT_EQ(hadNul, wholeNul);
      // Progress only grows and ends at the whole.
      EXPECT_EQ(all, 2 * c.bytes.size());
      ASSERT_FALSE(steps.empty());
      for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i - 1], steps[i]);
      EXPECT_EQ(steps.back(), all);
    }
  }
}

TEST_F(LargeFileTest, ReadingInPiecesStopsWhenTold) {
  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes += "\x82\xA0\x82\xA2 line\r\n";
  const std::string path = Write("stop.txt", bytes);
  const auto load = [&](int stopAt, bool& stopped, int& calls) {
    TFileCode code = fcNONE;
    bool failed = true, hadNul = true;
    calls = 0;
    const std::u16string text = LoadTextFileInPieces(
        path, code, true, failed, hadNul, [&](uint64_t, uint64_t) { return ++calls < stopAt; }, stopped, 64);
    EXPECT_FALSE(failed);
    return text;
  };
  bool stopped = true;
  int all = 0;
  EXPECT_FALSE(load(1000000, stopped, all).empty());
  EXPECT_FALSE(stopped);
  ASSERT_GT(all, 10);
  // Stopped while reading, while decoding, and at the very last step.
  for (int stopAt : {1, 2, all / 2, all - 1, all}) {
    SCOPED_TRACE(stopAt);
    int calls = 0;
    stopped = false;
    EXPECT_TRUE(load(stopAt, stopped, calls).empty());
    EXPECT_TRUE(stopped);
    EXPECT_EQ(calls, stopAt);
  }
}

// A file past the limit (sparse: it takes no room on the disk) is refused
// by both readers without reading it, and its size is known.
TEST_F(LargeFileTest, AFilePastTheLimitIsRefused) {
  const std::string path = Write("huge.txt", "");
  const uint64_t size = uint64_t{3} << 30;
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);
  EXPECT_EQ(TextFileSize(path), std::optional<uint64_t>(size));
  TFileCode code = fcNONE;
  bool failed = false, hadNul = true;
  EXPECT_TRUE(LoadTextFile(path, code, true, failed, hadNul).empty());
  EXPECT_TRUE(failed);
  bool stopped = true;
  int calls = 0;
  failed = false;
  EXPECT_TRUE(LoadTextFileInPieces(
                  path, code, true, failed, hadNul, [&](uint64_t, uint64_t) { return ++calls > 0; }, stopped)
                  .empty());
  EXPECT_TRUE(failed);
  EXPECT_FALSE(stopped);
  EXPECT_EQ(calls, 0);
  // A missing file has no size.
  EXPECT_EQ(TextFileSize(Path("missing")), std::nullopt);
}

// A file of the kernel is read to its end by the worker's reader too.
TEST_F(LargeFileTest, ReadingInPiecesReadsAFileLongerThanItsSize) {
  TFileCode code = fcNONE;
  bool failed = true, hadNul = true, stopped = true;
  const std::u16string text = LoadTextFileInPieces(
      "/proc/self/status", code, true, failed, hadNul, [](uint64_t, uint64_t) { return true; }, stopped);
  EXPECT_FALSE(failed);
  EXPECT_NE(text.find(u"VmRSS:"), std::u16string::npos);
}

}  // namespace
}  // namespace kelp
