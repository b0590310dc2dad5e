/*
 * Tests command-line handling: the lowercase /j line option, dash program options, and name-based
 * path cleaning against a working folder. It also checks how an open path is classified on disk,
 * how arguments are split into options and files, and whether several file arguments are joined
 * into one name with spaces. The join is decided by a caller-supplied check that may rewrite the
 * path, and HandOverSeries combines the joining with making paths absolute.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/utf.h"
#include "core/encoding/temp_dir.h"

namespace kelp {
namespace {

// Accepted forms are /j followed by an optional sign and decimal digits that fit int64, or /je,
// which yields -1; uppercase, a dash prefix, trailing text, blanks and overflow are rejected.
TEST(ParseLineOption, AcceptsOnlyTheLowercaseOptionWithANumberOrE) {
  struct Case {
    std::u16string arg;
    bool option;
    int64_t n;
  };
  const Case cases[] = {
      {u"/j10", true, 10},
      {u"/j1", true, 1},
      {u"/je", true, -1},
      {u"/j+7", true, 7},
      {u"/j-3", true, -3},
      {u"/j0", true, 0},
      {u"/j9223372036854775807", true, 9223372036854775807LL},
      {u"/j-9223372036854775808", true, INT64_MIN},
      {u"/j9223372036854775808", false, 0},  // does not fit
      {u"/j", false, 0},                     // nothing after the option
      {u"/J10", false, 0},
      {u"-j10", false, 0},
      {u"/jE", false, 0},
      {u"/j1a", false, 0},
      {u"/j 1", false, 0},
      {u"/j+", false, 0},
      {u"/jail/notes.txt", false, 0},  // a path that happens to start alike
      {u"a.txt", false, 0},
  };
  for (const Case& c : cases) {
    // Presetting n shows that a rejected argument leaves the output untouched.
    int64_t n = 12345;
    EXPECT_EQ(ParseLineOption(c.arg, n), c.option) << Utf16ToUtf8(c.arg);
    EXPECT_EQ(n, c.option ? c.n : 12345) << Utf16ToUtf8(c.arg);
  }
}

// A non-empty argument starting with a dash is a program option; /j arguments and names with an
// inner dash are not.
TEST(ProgramOption, DashArgumentsAreOptionsButNeverTheLineOption) {
  EXPECT_TRUE(IsProgramOption(u"--version"));
  EXPECT_TRUE(IsProgramOption(u"-"));
  EXPECT_FALSE(IsProgramOption(u"/j10"));
  EXPECT_FALSE(IsProgramOption(u"a-b.txt"));
  EXPECT_FALSE(IsProgramOption(u""));
}

// Dots are folded by name without asking the file system: ".." above the root stays at "/", and a
// doubled slash collapses.
TEST(AbsoluteCleanPath, JoinsWithTheFolderAndFoldsDotsByName) {
  struct Case {
    std::u16string path, cwd, expected;
  };
  const Case cases[] = {
      {u"a.txt", u"/home/u", u"/home/u/a.txt"},
      {u"./a.txt", u"/home/u", u"/home/u/a.txt"},
      {u"../b/a.txt", u"/home/u", u"/home/b/a.txt"},
      {u"/etc//./x/../hosts", u"/home/u", u"/etc/hosts"},
      {u"../../../..", u"/home/u", u"/"},
      {u"日本語/メモ.txt", u"/tmp", u"/tmp/日本語/メモ.txt"},
      {u"A.txt", u"/x", u"/x/A.txt"},  // case is kept: Linux names differ by case
  };
  for (const Case& c : cases) EXPECT_EQ(AbsoluteCleanPath(c.path, c.cwd), c.expected) << Utf16ToUtf8(c.path);
}

class ExamineOpenPathTest : public testing_support::TempDirTest {};

// ExamineOpenPath rewrites the path to its absolute form and tells whether the file exists, could
// be created in an existing folder, or is refused.
TEST_F(ExamineOpenPathTest, TellsExistingCreatableAndRefusedPaths) {
  Write("old.txt", "x");
  std::filesystem::create_directory(dir_ / "sub");
  std::u16string cwd = Utf8ToUtf16(dir_.string());

  std::u16string path = u"old.txt";
  EXPECT_EQ(ExamineOpenPath(path, cwd), TOpenPathState::opExists);
  EXPECT_EQ(path, cwd + u"/old.txt");

  path = u"sub/new file.txt";
  EXPECT_EQ(ExamineOpenPath(path, cwd), TOpenPathState::opCreate);
  EXPECT_EQ(path, cwd + u"/sub/new file.txt");

  path = u"sub";  // a folder is never opened
  EXPECT_EQ(ExamineOpenPath(path, cwd), TOpenPathState::opReject);
  path = u"missing/new.txt";  // nor a file in a folder that is not there
  EXPECT_EQ(ExamineOpenPath(path, cwd), TOpenPathState::opReject);
  path = u"";
  EXPECT_EQ(ExamineOpenPath(path, cwd), TOpenPathState::opReject);
  // A 5000-character name is refused.
  path = std::u16string(5000, u'a');
  EXPECT_EQ(ExamineOpenPath(path, cwd), TOpenPathState::opReject);
}

// A lone "--" ends option parsing: later dash arguments, including another "--", become files, and
// /j arguments stay among the files.
TEST(ReadCommandLine, SeparatesProgramOptionsFromFileArguments) {
  struct Case {
    std::vector<std::u16string> args, files, options;
  };
  const Case cases[] = {
      {{}, {}, {}},
      {{u"a.txt", u"/j10", u"b.txt"}, {u"a.txt", u"/j10", u"b.txt"}, {}},
      {{u"--version", u"a.txt"}, {u"a.txt"}, {u"--version"}},
      {{u"-x", u"/je", u"-"}, {u"/je"}, {u"-x", u"-"}},
      {{u"a.txt", u"", u"b.txt"}, {u"a.txt", u"b.txt"}, {}},  // an empty argument names nothing
      {{u"--", u"-notes.txt", u"--"}, {u"-notes.txt", u"--"}, {}},
      {{u"-v", u"--", u"/j3", u"c"}, {u"/j3", u"c"}, {u"-v"}},
  };
  for (const Case& c : cases) {
    TCommandLine line = ReadCommandLine(c.args);
    EXPECT_EQ(line.Files, c.files);
    EXPECT_EQ(line.Options, c.options);
  }
}

TEST(JoinedFileArguments, JoinsOnlySeveralPathsAndOnlyWhenTheCheckAgrees) {
  std::vector<std::u16string> asked;
  bool answer = false;
  // The check records each joined name it is asked about and prefixes "/full/", showing that the
  // result comes from the rewritten path and not from the joined text.
  auto check = [&](std::u16string& path) {
    asked.push_back(path);
    path = u"/full/" + path;
    return answer;
  };
  struct Case {
    std::vector<std::u16string> files;
    bool answer;
    std::vector<std::u16string> result, asked;
  };
  const Case cases[] = {
      {{}, true, {}, {}},
      {{u"a b.txt"}, true, {u"a b.txt"}, {}},  // one argument stays as it is
      {{u"a.txt", u"b.txt"}, true, {u"/full/a.txt b.txt"}, {u"a.txt b.txt"}},
      {{u"a.txt", u"b.txt"}, false, {u"a.txt", u"b.txt"}, {u"a.txt b.txt"}},
      {{u"my", u"long", u"name.txt"}, true, {u"/full/my long name.txt"}, {u"my long name.txt"}},
      // With a line option the joined name never names a file: nothing is asked.
      {{u"/j10", u"a.txt"}, true, {u"/j10", u"a.txt"}, {}},
      {{u"a.txt", u"/je"}, true, {u"a.txt", u"/je"}, {}},
      // A name that only looks like the option is a path.
      {{u"/jail/x", u"y"}, true, {u"/full//jail/x y"}, {u"/jail/x y"}},
  };
  for (const Case& c : cases) {
    asked.clear();
    answer = c.answer;
    EXPECT_EQ(JoinedFileArguments(c.files, check), c.result);
    EXPECT_EQ(asked, c.asked);
  }
}

// Without a join, each file argument is made absolute against the sender's folder and options pass
// as they stand; with a join, the check itself makes the one joined name absolute.
TEST(HandOverSeries, PathsGoAbsoluteAgainstTheSendersFolderAndOptionsAsTheyStand) {
  auto no = [](std::u16string&) { return false; };
  auto yes = [](std::u16string& path) {
    path = AbsoluteCleanPath(path, u"/home/u/work");
    return true;
  };
  EXPECT_EQ(
      HandOverSeries({u"/j10", u"a.txt", u"../b.txt", u"/etc/./hosts", u"/je"}, u"/home/u/work", no),
      (std::vector<std::u16string>{u"/j10", u"/home/u/work/a.txt", u"/home/u/b.txt", u"/etc/hosts", u"/je"}));
  EXPECT_EQ(HandOverSeries({u"a.txt", u"b.txt"}, u"/home/u/work", yes),
            (std::vector<std::u16string>{u"/home/u/work/a.txt b.txt"}));
  EXPECT_EQ(HandOverSeries({u"a.txt", u"b.txt"}, u"/home/u/work", no),
            (std::vector<std::u16string>{u"/home/u/work/a.txt", u"/home/u/work/b.txt"}));
  // An empty series stays empty even when the check would agree.
  EXPECT_EQ(HandOverSeries({}, u"/home/u/work", yes), std::vector<std::u16string>{});
}

}  // namespace
}  // namespace kelp
