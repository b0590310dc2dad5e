// The recovery copy's file: what is written is read back, and a copy that a
// crash cut off is not taken for a whole one.
#include "recovery/recovery_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/encoding/temp_dir.h"

namespace kelp {
namespace {

class RecoveryFile : public testing_support::TempDirTest {};

// The header fields of a copy, made in one call: a brace list of them inside
// a table of cases trips a false warning of GCC's optimiser.
TRecoveryInfo Info(std::u16string path, TFileCode code, TLineEnds lineEnds, int64_t caret) {
  TRecoveryInfo info;
  info.Path = std::move(path);
  info.Code = code;
  info.LineEnds = lineEnds;
  info.Caret = caret;
  return info;
}

TEST_F(RecoveryFile, ReadsBackWhatWasWritten) {
  struct Case {
    const char* what;
    TRecoveryInfo info;
    std::u16string head, tail;
  };
  const std::u16string pair = u"\U0001F600";
  const Case cases[] = {
      {"untitled, empty", Info(u"", fcNONE, lsCRLF, 0), u"", u""},
      {"Japanese path, CP932, CR LF", Info(u"/home/利用者/メモ 1.txt", fcANSI, lsCRLF, 3), u"あいう\n", u"えお"},
      {"UTF-8, LF, caret at the end", Info(u"/tmp/a.c", fcUTF8U, lsLF, 9), u"int x;\n", u"\n}"},
      {"lone CR, the text only after the gap", Info(u"/x", fcUNICODE, lsCR, 0), u"", u"tail only"},
      {"a surrogate pair split across the gap", Info(u"/s", fcUTF8U, lsLF, 1), pair.substr(0, 1), pair.substr(1)},
      {"a lone surrogate and a NUL",
       Info(u"/n", fcUTF8U, lsLF, 0),
       std::u16string{char16_t{0xD800}, u'a', u'\0', u'b'},
       u""},
  };
  for (const Case& c : cases) {
    const std::string path = Path("copy.kelprec");
    ASSERT_TRUE(WriteRecoveryFile(path, c.info, c.head, c.tail)) << c.what;
    TRecoveryInfo info;
    std::u16string text;
    ASSERT_TRUE(ReadRecoveryFile(path, info, text)) << c.what;
    EXPECT_EQ(info, c.info) << c.what;
    EXPECT_EQ(text, c.head + c.tail) << c.what;
    int64_t length = -1;
    ASSERT_TRUE(ReadRecoveryInfo(path, info, length)) << c.what;
    EXPECT_EQ(length, static_cast<int64_t>(c.head.size() + c.tail.size())) << c.what;
  }
  // The temporary file went with the rename.
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(RecoveryFile, IsPrivateToItsOwner) {
  const std::string path = Path("copy.kelprec");
  ASSERT_TRUE(WriteRecoveryFile(path, {u"/a", fcUTF8U, lsLF, 0}, u"secret", u""));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(RecoveryFile, TheHeaderIsPlainText) {
  EXPECT_EQ(RecoveryHeader({u"/tmp/メモ.txt", fcUTF8U, lsLF, 12}, 34),
            "KelpRecovery 1\npath=/tmp/メモ.txt\ncode=" + std::to_string(static_cast<int>(fcUTF8U)) +
                "\nlineends=1\ncaret=12\nlength=34\n\n");
}

// Files that are not whole copies are refused, each for its own reason.
TEST_F(RecoveryFile, RefusesWhatIsNotAWholeCopy) {
  const std::string whole = RecoveryHeader({u"/a", fcUTF8U, lsLF, 0}, 3) + std::string("a\0b\0c\0", 6);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"cut off in the text", whole.substr(0, whole.size() - 1)},
      {"longer than its length", whole + "x"},
      {"cut off in the header", whole.substr(0, 20)},
      {"another file", "hello\n\nworld"},
      {"empty", ""},
      {"no length", "KelpRecovery 1\npath=/a\n\n"},
      {"a bad encoding number", "KelpRecovery 1\ncode=99\nlength=0\n\n"},
      {"a bad line-end number", "KelpRecovery 1\nlineends=7\nlength=0\n\n"},
      {"a negative caret", "KelpRecovery 1\ncaret=-1\nlength=0\n\n"},
  };
  for (const Case& c : cases) {
    const std::string path = Write("bad.kelprec", c.bytes);
    TRecoveryInfo info;
    std::u16string text;
    EXPECT_FALSE(ReadRecoveryFile(path, info, text)) << c.what;
  }
  TRecoveryInfo info;
  std::u16string text;
  EXPECT_FALSE(ReadRecoveryFile(Path("missing"), info, text));
}

// A failed write leaves the older copy whole.
TEST_F(RecoveryFile, AFailedWriteLeavesTheOlderCopy) {
  const std::string path = Path("copy.kelprec");
  ASSERT_TRUE(WriteRecoveryFile(path, {u"/a", fcUTF8U, lsLF, 0}, u"old", u""));
  // The temporary file's name is taken by a folder: it cannot be created.
  std::filesystem::create_directory(path + ".tmp");
  EXPECT_FALSE(WriteRecoveryFile(path, {u"/a", fcUTF8U, lsLF, 0}, u"new", u""));
  TRecoveryInfo info;
  std::u16string text;
  ASSERT_TRUE(ReadRecoveryFile(path, info, text));
  EXPECT_EQ(text, u"old");
}

}  // namespace
}  // namespace kelp
