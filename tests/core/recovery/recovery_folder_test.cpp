// The folders of recovery copies: where they lie, who owns them, and which
// copies a start may offer.
#include "recovery/recovery_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/encoding/temp_dir.h"

namespace kelp {
namespace {

namespace fs = std::filesystem;

class RecoveryFolder : public testing_support::TempDirTest {
 protected:
  // Root runs a relative path through the fixture's Path, so every test claims its folders at the
  // same place inside the fixture's own directory and never under the user's state home.
  std::string Root() const { return Path("state/kelp/recovery"); }
  // A copy in `folder`.
  static void PutCopy(const std::string& file, const std::u16string& path, const std::u16string& text) {
    // The info gives the copy's document path, a UTF-8 encoding, LF line ends and a zero last
    // field; a failed assertion here ends only this helper, and the calling test goes on.
    ASSERT_TRUE(WriteRecoveryFile(file, {path, fcUTF8U, lsLF, 0}, text, u""));
  }
};

// Sets or removes one environment variable for the life of the object and puts the earlier state
// back when it ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is read before anything changes, so the destructor can tell a variable that
    // was empty from one that did not exist; a null value means the variable is removed.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // A variable that had no value before is removed again rather than left set to an empty string.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name passed in must outlive the object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(RecoveryFolder, TheRootFollowsTheStateHome) {
  struct Case {
    const char* state;
    const char* home;
    const char* root;
  };
  // XDG_STATE_HOME is taken only when it is set, not empty and absolute; otherwise the root is
  // HOME plus .local/state/kelp/recovery, and with neither variable RecoveryRoot gives an empty
  // string.
  const Case cases[] = {
      {"/var/st", "/home/u", "/var/st/kelp/recovery"},
      {nullptr, "/home/u", "/home/u/.local/state/kelp/recovery"},
      {"", "/home/u", "/home/u/.local/state/kelp/recovery"},
      {"relative/st", "/home/u", "/home/u/.local/state/kelp/recovery"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    // Both guards live inside the loop, so each case starts from the environment as it was before
    // the test.
    ScopedEnv state("XDG_STATE_HOME", c.state);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(RecoveryRoot(), c.root) << (c.state ? c.state : "(none)");
  }
}

TEST_F(RecoveryFolder, AClaimedFolderIsPrivateAndLocked) {
  TRecoveryFolder mine;
  std::string error;
  ASSERT_TRUE(mine.Claim(Root(), error)) << error;
  struct stat st;
  ASSERT_EQ(stat(Root().c_str(), &st), 0);
  // Masking with 0777 drops the file type bits, so only the permission bits are compared, and both
  // the root and the claimed folder must be owner-only.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(mine.Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(fs::path(mine.Path()).parent_path(), fs::path(Root()));
  EXPECT_EQ(mine.CopyPath(7), mine.Path() + "/doc-7.kelprec");
  // Another open of the lock file cannot take it while this instance runs.
  const int fd = open((mine.Path() + "/owner.lock").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  // flock locks belong to an open file description, so this separate open conflicts with the lock
  // the claim holds; LOCK_NB makes the attempt fail at once instead of waiting.
  EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0);
  close(fd);
}

TEST_F(RecoveryFolder, AnExistingRootBecomesPrivate) {
  fs::create_directories(Root());
  // The root starts open to everyone, 0777, and claiming it must narrow it to the owner alone.
  fs::permissions(Root(), fs::perms::all);
  TRecoveryFolder mine;
  std::string error;
  ASSERT_TRUE(mine.Claim(Root(), error));
  EXPECT_EQ(fs::status(Root()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(RecoveryFolder, AnEmptyFolderGoesAndOneWithCopiesStays) {
  std::string emptyPath, keptPath;
  {
    // Both claims are made under one root and must get different folders; they end together at the
    // closing brace.
    TRecoveryFolder empty;
    TRecoveryFolder kept;
    std::string error;
    ASSERT_TRUE(empty.Claim(Root(), error));
    ASSERT_TRUE(kept.Claim(Root(), error));
    EXPECT_NE(empty.Path(), kept.Path());
    emptyPath = empty.Path();
    keptPath = kept.Path();
    PutCopy(kept.CopyPath(1), u"/a.txt", u"text");
  }
  // The folder that held no copy was removed when its owner ended, while the one holding a copy
  // kept it.
  EXPECT_FALSE(fs::exists(emptyPath));
  EXPECT_TRUE(fs::exists(keptPath + "/doc-1.kelprec"));
}

// A running instance's copies are never offered; an ended one's are, with
// unfinished writes and foreign files left out.
TEST_F(RecoveryFolder, OffersOnlyTheCopiesOfEndedInstances) {
  std::string error;
  TRecoveryFolder running;
  ASSERT_TRUE(running.Claim(Root(), error));
  PutCopy(running.CopyPath(1), u"/running.txt", u"still typing");

  std::string endedPath;
  {
    TRecoveryFolder ended;
    ASSERT_TRUE(ended.Claim(Root(), error));
    endedPath = ended.Path();
    PutCopy(ended.CopyPath(2), u"/ended-b.txt", u"bb");
    PutCopy(ended.CopyPath(1), u"", u"untitled text");
    // A leftover .tmp is an unfinished write; the scan below removes it rather than offering it.
    std::ofstream(ended.CopyPath(3) + ".tmp") << "half";
    // The right file name is not enough: a file whose contents are not a recovery copy is not
    // offered.
    std::ofstream(ended.CopyPath(4)) << "not a copy";
    std::ofstream(ended.Path() + "/notes.txt") << "foreign";
  }

  TOrphanCopies orphans(Root());
  // Only doc-1 and doc-2 of the ended folder count, and the running folder's copy is absent; the
  // expected order puts doc-1 before doc-2.
  ASSERT_EQ(orphans.Copies().size(), 2u);
  EXPECT_EQ(orphans.Copies()[0].File, endedPath + "/doc-1.kelprec");
  EXPECT_EQ(orphans.Copies()[0].Info.Path, u"");
  // The length is counted in UTF-16 units of the copy's text: "untitled text" is 8 + 1 + 4 = 13.
  EXPECT_EQ(orphans.Copies()[0].Length, 13);
  EXPECT_EQ(orphans.Copies()[1].Info.Path, u"/ended-b.txt");
  EXPECT_FALSE(fs::exists(endedPath + "/doc-3.kelprec.tmp"));

  // While this start decides, another start finds nothing to offer.
  TOrphanCopies other(Root());
  // The first scan still holds the ended folder, so a second scan made meanwhile sees none of its
  // copies.
  EXPECT_TRUE(other.Copies().empty());
}

TEST_F(RecoveryFolder, RestoredCopiesMoveAndDiscardedOnesGo) {
  std::string error;
  TRecoveryFolder mine;
  ASSERT_TRUE(mine.Claim(Root(), error));
  std::string endedPath;
  {
    TRecoveryFolder ended;
    ASSERT_TRUE(ended.Claim(Root(), error));
    endedPath = ended.Path();
    PutCopy(ended.CopyPath(1), u"/keep.txt", u"keep me");
    PutCopy(ended.CopyPath(2), u"/drop.txt", u"drop me");
  }
  {
    TOrphanCopies orphans(Root());
    ASSERT_EQ(orphans.Copies().size(), 2u);
    // Adopt moves copy 0 to the given path in this instance's folder, and Discard deletes copy 1.
    ASSERT_TRUE(orphans.Adopt(0, mine.CopyPath(9)));
    orphans.Discard(1);
  }
  TRecoveryInfo info;
  std::u16string text;
  ASSERT_TRUE(ReadRecoveryFile(mine.CopyPath(9), info, text));
  EXPECT_EQ(text, u"keep me");
  // Once one copy has moved out and the other is deleted, the ended folder is empty and is
  // removed.
  EXPECT_FALSE(fs::exists(endedPath));  // nothing left in it: the folder went
  EXPECT_TRUE(TOrphanCopies(Root()).Copies().empty());
}

TEST_F(RecoveryFolder, AFolderWithACopyLeftStaysForTheNextStart) {
  std::string error;
  {
    TRecoveryFolder ended;
    ASSERT_TRUE(ended.Claim(Root(), error));
    PutCopy(ended.CopyPath(1), u"/undecided.txt", u"later");
  }
  { TOrphanCopies orphans(Root()); }
  // A later scan therefore offers the undecided copy again.
  TOrphanCopies again(Root());
  ASSERT_EQ(again.Copies().size(), 1u);
  EXPECT_EQ(again.Copies()[0].Info.Path, u"/undecided.txt");
}

}  // namespace
}  // namespace kelp
