/*
 * Checks that FileStampOf separates versions of a file that differ only in nanoseconds or only in
 * size, and how FileStampOf, FileExists and FolderExists treat missing paths, files and folders.
 * Each written file gets exact times through utimensat, so only the field under test changes
 * between two stamps.
 */
#include "shell/file_stamp.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/encoding/temp_dir.h"

namespace kelp {
namespace {

class FileStampTest : public testing_support::TempDirTest {
 protected:
  void SetTime(const std::string& path, long seconds, long nanoseconds) {
    // Access and modification times are both set to the same value; flag 0 follows a link at the
    // path.
    const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
};

TEST_F(FileStampTest, ChangesWithinOneSecondAreSeen) {
  const std::string path = Write("a.txt", "abc");
  SetTime(path, 1700000000, 100);
  const TFileStamp first = FileStampOf(path);
  ASSERT_TRUE(first.Known);
  EXPECT_EQ(first.Seconds, 1700000000);
  EXPECT_EQ(first.Size, 3);

  // Same second, same size, same inode: only the nanoseconds tell.
  Write("a.txt", "xyz");
  // The first stamp had 100 ns, so this stamp differs from it only there.
  SetTime(path, 1700000000, 200);
  const TFileStamp second = FileStampOf(path);
  EXPECT_EQ(second.Inode, first.Inode);
  EXPECT_NE(second, first);

  // Same time, another size.
  Write("a.txt", "xyzw");
  // The time matches the second stamp, so 3 bytes against 4 is the only difference.
  SetTime(path, 1700000000, 200);
  EXPECT_NE(FileStampOf(path), second);
}

TEST_F(FileStampTest, MissingFilesAndFolders) {
  EXPECT_FALSE(FileStampOf(Path("missing")).Known);
  EXPECT_FALSE(FileStampOf("").Known);
  const std::string file = Write("f", "1");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FolderExists(file));
  EXPECT_FALSE(FileExists(dir_.string()));
  EXPECT_TRUE(FolderExists(dir_.string()));
  EXPECT_FALSE(FileExists(Path("missing")));
  EXPECT_FALSE(FileExists(file + "/child"));  // the parent is a file
}

}  // namespace
}  // namespace kelp
