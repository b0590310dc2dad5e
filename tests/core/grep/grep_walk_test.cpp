/*
 * Tests the folder walk that greps files. A TGrepRequest gives the text, paths, mask, subfolder
 * flag, case and expression flags and file code; TGrepWalk or RunGrep walks the paths and hands
 * each matching line to a TGrepSink as a row. The Rows sink turns rows into "relative
 * path:line:text" strings and can raise the stop flag after a set count. Grep runs every request
 * on the calling thread and again with two helpers and requires the same rows, so row order must
 * not depend on threading.
 */
#include "grep/grep_walk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "base/utf.h"
#include "core/encoding/temp_dir.h"
#include "encoding/text_file.h"

namespace kelp {
namespace {

// Collects rows as "path below the folder:1-based line:text" in UTF-8.
class Rows : public TGrepSink {
 public:
  // root is the folder that row paths are cut against; with no stop pointer the sink never stops
  // the walk.
  explicit Rows(std::string root, std::atomic<bool>* stop = nullptr, size_t stopAfter = 0)
      : root_(std::move(root)), stop_(stop), stopAfter_(stopAfter) {}
  void AddRow(TGrepRow&& row) override {
    // Drops root plus one separator, so root/sub/d.txt becomes "sub/d.txt"; every row's path must
    // lie below root_.
    std::string path = row.Path.substr(root_.size() + 1);
    // The row's Line is 0-based; it is shown 1-based.
    rows.push_back(path + ":" + std::to_string(row.Line + 1) + ":" + Utf16ToUtf8(row.Text));
    // The flag is raised when exactly stopAfter rows have arrived; the stop tests then expect no
    // further row, so the walk has to check the flag before each later hand-over.
    if (stop_ != nullptr && rows.size() == stopAfter_) stop_->store(true);
  }
  std::vector<std::string> rows;

 private:
  std::string root_;
  std::atomic<bool>* stop_;
  size_t stopAfter_;
};

class GrepWalkTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // root_ is taken only after the base SetUp has made the temporary folder.
    root_ = dir_.string();
  }
  std::string Put(const std::string& name, const std::string& bytes) {
    // Makes the parent folders first, so that names such as "sub/deeper/e.txt" can be written.
    std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
    return Write(name, bytes);
  }
  // A request for the text over the whole temporary folder, every other field at its default.
  TGrepRequest Request(std::u16string text) const {
    TGrepRequest r;
    r.Text = std::move(text);
    r.Paths = {root_};
    return r;
  }
  // Searched on the calling thread and by two helpers: the same rows in the
  // same order.
  std::vector<std::string> Grep(const TGrepRequest& r, bool byteSearch = true) const {
    std::vector<std::string> byWorkers[2];
    // workers / 2 maps 0 to slot 0 and 2 to slot 1.
    for (const unsigned workers : {0u, 2u}) {
      Rows rows(root_);
      const std::atomic<bool> stop{false};
      TGrepWalk walk(r);
      walk.SetByteSearch(byteSearch);
      walk.SetWorkers(workers);
      walk.Run(rows, stop);
      // An empty error text means the request was accepted.
      EXPECT_EQ(walk.ErrorText(), u"");
      byWorkers[workers / 2] = rows.rows;
    }
    EXPECT_EQ(byWorkers[0], byWorkers[1]);
    return byWorkers[0];
  }
  std::string root_;
};

using Lines = std::vector<std::string>;

// The same three lines in every encoding the reader detects: CR LF, a lone
// CR and a last line without a line break; two matches in the first line.
TEST_F(GrepWalkTest, EveryDetectedEncodingWithItsLineNumbers) {
  const std::u16string text = u"日本語の検索と検索\r\n二行目\r検索は最後";
  const struct {
    const char* name;
    TFileCode code;
  } files[] = {{"a_sjis.txt", fcANSI},       {"b_euc.txt", fcEUC},       {"c_jis.txt", fcJIS},
               {"d_utf7.txt", fcUTF7},       {"e_utf8.txt", fcUTF8U},    {"f_utf8bom.txt", fcUTF8W},
               {"g_utf16le.txt", fcUNICODE}, {"h_utf16be.txt", fcBIGEND}};
  // The file names run a_ to h_, and the expected rows follow that order, so the walk must list
  // files by name.
  Lines expected;
  for (const auto& f : files) {
    Put(f.name, EncodeText(text, f.code));
    expected.push_back(std::string(f.name) + ":1:日本語の検索と検索");
    expected.push_back(std::string(f.name) + ":3:検索は最後");
  }
  for (const bool byteSearch : {true, false}) {
    EXPECT_EQ(Grep(Request(u"検索"), byteSearch), expected) << byteSearch;
    TGrepRequest r = Request(u"検索.*最");
    r.UseRegEx = true;
    Lines third;
    for (const auto& f : files) third.push_back(std::string(f.name) + ":3:検索は最後");
    EXPECT_EQ(Grep(r, byteSearch), third) << byteSearch;
  }
}

TEST_F(GrepWalkTest, ControlByteSkipsTheFileOnlyUnderDetection) {
  // Under detection, the 01 byte near the start makes the walk skip ctl.txt; in late.txt the byte
  // lies past the first 32 bytes and the file is searched. With fcUTF8U given, both files are
  // searched and the 01 stays in the row.
  Put("ctl.txt", "\x01 \xE6\xA4\x9C\xE7\xB4\xA2 here\n");                    // U+0001, then "検索 here"
  Put("late.txt", std::string(32, 'x') + "\x01\xE6\xA4\x9C\xE7\xB4\xA2\n");  // past the first 32 bytes
  EXPECT_EQ(Grep(Request(u"検索")), (Lines{"late.txt:1:" + std::string(32, 'x') + "\x01検索"}));
  TGrepRequest fixed = Request(u"検索");
  fixed.FileCode = fcUTF8U;
  EXPECT_EQ(Grep(fixed),
            (Lines{"ctl.txt:1:\x01 検索 here", "late.txt:1:" + std::string(32, 'x') + "\x01検索"}));
}

TEST_F(GrepWalkTest, MaskSubfoldersAndFilesBeforeFolders) {
  for (const char* name : {"b.txt", "a.txt", "c.log", "a_dir/f.txt", "sub/d.txt", "sub/deeper/e.txt",
                           "sub/deeper/e.log", "zz.txt/g.txt"})
    Put(name, "hit\n");
  TGrepRequest r = Request(u"hit");
  r.Filter = "*.txt";
  // Without SubDir only the top-level .txt files match, in name order.
  EXPECT_EQ(Grep(r), (Lines{"a.txt:1:hit", "b.txt:1:hit"}));
  // With SubDir, the top-level files come first, then each folder in name order with its own files
  // before its subfolders, so sub/d.txt comes before sub/deeper/.
  r.SubDir = true;
  // The folder "zz.txt" is walked, never searched as a file.
  EXPECT_EQ(Grep(r), (Lines{"a.txt:1:hit", "b.txt:1:hit", "a_dir/f.txt:1:hit", "sub/d.txt:1:hit",
                            "sub/deeper/e.txt:1:hit", "zz.txt/g.txt:1:hit"}));
  r.Filter = "*.*";
  EXPECT_EQ(Grep(r),
            (Lines{"a.txt:1:hit", "b.txt:1:hit", "c.log:1:hit", "a_dir/f.txt:1:hit", "sub/d.txt:1:hit",
                   "sub/deeper/e.log:1:hit", "sub/deeper/e.txt:1:hit", "zz.txt/g.txt:1:hit"}));
  // A file named in the request is searched whatever the mask.
  r.Filter = "*.none";
  // The path is the file itself, so the mask "*.none" does not apply.
  r.Paths = {Path("c.log")};
  Rows rows(root_);
  const std::atomic<bool> stop{false};
  RunGrep(r, rows, stop);
  EXPECT_EQ(rows.rows, (Lines{"c.log:1:hit"}));
}

TEST_F(GrepWalkTest, LinksAreFollowedWithoutLoopsAndPipesAreNotOpened) {
  Put("sub/file.txt", "hit\n");
  // The walk must not go back into the top folder through "loop"; the expected rows hold no path
  // through it.
  ASSERT_EQ(symlink(root_.c_str(), Path("sub/loop").c_str()), 0);      // back to the top
  ASSERT_EQ(symlink("file.txt", Path("sub/link.txt").c_str()), 0);     // to a file: searched
  ASSERT_EQ(symlink("missing", Path("sub/dangling.txt").c_str()), 0);  // to nothing: passed over
  ASSERT_EQ(mkfifo(Path("pipe.txt").c_str(), 0600), 0);                // opening it would block
  TGrepRequest r = Request(u"hit");
  r.SubDir = true;
  EXPECT_EQ(Grep(r), (Lines{"sub/file.txt:1:hit", "sub/link.txt:1:hit"}));
}

TEST_F(GrepWalkTest, UnreadableFilesAndFoldersArePassedOver) {
  // Permission bits do not bind root, so the test cannot lock anything there.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  Put("a.txt", "hit\n");
  Put("locked.txt", "hit\n");
  Put("closed/b.txt", "hit\n");
  chmod(Path("locked.txt").c_str(), 0);
  chmod(Path("closed").c_str(), 0);
  TGrepRequest r = Request(u"hit");
  r.SubDir = true;
  // The locked file and the closed folder give no rows, and Grep's check of ErrorText proves that
  // they raise no error.
  EXPECT_EQ(Grep(r), (Lines{"a.txt:1:hit"}));
  // Gives back access so that the temporary folder can be removed.
  chmod(Path("closed").c_str(), 0700);
}

TEST_F(GrepWalkTest, StopKeepsTheRowsFoundBeforeIt) {
  // Three hit lines per file: nine rows in all.
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) Put(name, "hit 1\nhit 2\nmiss\nhit 3\n");
  TGrepRequest r = Request(u"hit");
  const Lines all = Grep(r);
  ASSERT_EQ(all.size(), 9u);
  for (const unsigned workers : {0u, 2u}) {
    // 1 stops in a.txt, 4 stops midway through b.txt, and 6 stops at the end of b.txt; each run
    // must keep exactly the first rows of the full order.
    for (const size_t after : {1u, 4u, 6u}) {
      std::atomic<bool> stop{false};
      Rows rows(root_, &stop, after);
      TGrepWalk walk(r);
      walk.SetWorkers(workers);
      walk.Run(rows, stop);
      EXPECT_EQ(rows.rows, Lines(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(after))) << workers;
    }
  }
  // Many files, more than the helpers search ahead of the hand-over.
  for (int i = 0; i < 120; ++i) Put("many/f" + std::to_string(1000 + i) + ".txt", "hit a\nno\nhit b\n");
  // 120 files with two hits each give 240 rows; 37 stops after the first row of the nineteenth
  // file, and 239 stops one row before the last.
  r.Paths = {Path("many")};
  const Lines many = Grep(r);
  ASSERT_EQ(many.size(), 240u);
  for (const size_t after : {37u, 239u}) {
    std::atomic<bool> stop{false};
    Rows rows(root_, &stop, after);
    TGrepWalk walk(r);
    walk.SetWorkers(3);
    walk.Run(rows, stop);
    EXPECT_EQ(rows.rows, Lines(many.begin(), many.begin() + static_cast<std::ptrdiff_t>(after)));
  }
  // The flag is already set, so no row may be handed over.
  std::atomic<bool> stop{true};
  Rows none(root_);
  RunGrep(r, none, stop);
  EXPECT_TRUE(none.rows.empty());
}

// Case, expressions and empty matches, in a UTF-8 file (searched in its
// bytes) and in a Shift_JIS one (decoded).
TEST_F(GrepWalkTest, CaseExpressionsAndEmptyMatches) {
  const std::u16string text = u"Alpha beta\n\nALPHA\nＡｌｐｈａ\nカタカナ プログラミング\ngamma";
  const struct {
    std::u16string text;
    bool ignoreCase, regex;
    std::vector<int> lines;
  } cases[] = {
      {u"alpha", true, false, {1, 3}},
      {u"alpha", false, false, {}},
      {u"Alpha", false, false, {1}},
      {u"ａｌｐｈａ", true, false, {4}},  // full-width letters fold among themselves
      {u"^a.*a$", true, true, {1, 3}},
      {u"^a.*a$", false, true, {}},
      {u"[ァ-ヶー]{5,}", false, true, {5}},
      {u"^", false, true, {1, 2, 3, 4, 5, 6}},  // the first line too
      {u"^$", false, true, {2}},
      {u"a\\nA", true, true, {}},       // "a" ends line 1, but line 2 is empty
      {u"a\\n\\nA", false, true, {1}},  // a match across lines belongs to its first line
      {u"\\z", false, true, {6}},
  };
  // Indexed by 1-based line number minus one.
  const std::vector<std::string> lines = {"Alpha beta", "", "ALPHA", "Ａｌｐｈａ", "カタカナ プログラミング",
                                          "gamma"};
  for (const TFileCode code : {fcUTF8U, fcANSI}) {
    // Removes the file of the previous code, so the folder holds only one x.txt.
    std::filesystem::remove_all(dir_ / "t");
    Put("t/x.txt", EncodeText(text, code));
    for (const auto& c : cases) {
      TGrepRequest r = Request(c.text);
      r.Paths = {Path("t")};
      r.IgnoreCase = c.ignoreCase;
      r.UseRegEx = c.regex;
      Lines expected;
      for (const int n : c.lines) expected.push_back("t/x.txt:" + std::to_string(n) + ":" + lines[n - 1]);
      EXPECT_EQ(Grep(r), expected) << Utf16ToUtf8(c.text) << " " << static_cast<int>(code);
    }
  }
}

// ErrorText is already set after construction, before Run; Run then yields no rows.
TEST_F(GrepWalkTest, BadExpressionIsReported) {
  Put("a.txt", "(\n");
  TGrepRequest r = Request(u"(");
  r.UseRegEx = true;
  TGrepWalk walk(r);
  EXPECT_NE(walk.ErrorText(), u"");
  Rows rows(root_);
  const std::atomic<bool> stop{false};
  walk.Run(rows, stop);
  EXPECT_TRUE(rows.rows.empty());
}

}  // namespace
}  // namespace kelp
