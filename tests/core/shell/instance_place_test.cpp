/*
 * Tests PrepareInstancePlace, which picks the folder for the instance lock and socket: "kelp"
 * inside a usable runtime folder, otherwise "kelp-<uid>" in the temporary folder. The folder is
 * left with mode 0700. A folder owned by another user, or one reached through a symbolic link, is
 * refused with an error naming it, and Folder is left empty.
 */
#include "shell/instance_place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/encoding/temp_dir.h"

namespace kelp {
namespace {

class InstancePlaceTest : public testing_support::TempDirTest {
 protected:
  // lstat reports on a link itself; the mask 07777 keeps the permission and special bits.
  static unsigned Mode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
  }
  std::string run_, tmp_;
  void SetUp() override {
    TempDirTest::SetUp();
    run_ = Path("run");
    tmp_ = Path("tmp");
    std::filesystem::create_directory(run_);
    std::filesystem::create_directory(tmp_);
  }
};

TEST_F(InstancePlaceTest, APrivateFolderInTheRuntimeFolder) {
  TInstancePlace place;
  std::string error;
  ASSERT_TRUE(PrepareInstancePlace(run_.c_str(), tmp_, ::getuid(), place, error)) << error;
  EXPECT_EQ(place.Folder, run_ + "/kelp");
  EXPECT_EQ(Mode(place.Folder), 0700u);
  EXPECT_EQ(place.LockPath(), run_ + "/kelp/instance.lock");
  EXPECT_EQ(place.SocketPath(), run_ + "/kelp/instance.socket");

  // Found again as it is; a mode opened by someone is closed again.
  ::chmod(place.Folder.c_str(), 0755);
  ASSERT_TRUE(PrepareInstancePlace(run_.c_str(), tmp_, ::getuid(), place, error)) << error;
  EXPECT_EQ(Mode(place.Folder), 0700u);
}

TEST_F(InstancePlaceTest, WithoutAUsableRuntimeFolderAFolderNamedWithTheUserInTmp) {
  const std::string ours = tmp_ + "/kelp-" + std::to_string(::getuid());
  const std::string tooLong = Path(std::string(100, 'r'));
  std::filesystem::create_directory(tooLong);
  const std::string aFile = Path("file");
  std::ofstream(aFile) << "x";
  // Unset, empty, relative, missing, a regular file, and a folder with a 100-character name all
  // fall back to the same folder.
  const char* runtimes[] = {nullptr, "", "relative/run", "/no/such/folder", aFile.c_str(), tooLong.c_str()};
  for (const char* runtime : runtimes) {
    TInstancePlace place;
    std::string error;
    ASSERT_TRUE(PrepareInstancePlace(runtime, tmp_, ::getuid(), place, error)) << error;
    EXPECT_EQ(place.Folder, ours) << (runtime ? runtime : "(unset)");
    EXPECT_EQ(Mode(ours), 0700u);
  }
}

TEST_F(InstancePlaceTest, AFolderThatIsNotOursIsRefused) {
  // Every file here belongs to the user running the test; asking for another
  // user makes them someone else's.
  const uid_t other = ::getuid() + 4242;
  TInstancePlace place;
  std::string error;
  // The error names the fallback in tmp, so the runtime folder was passed over as well.
  EXPECT_FALSE(PrepareInstancePlace(run_.c_str(), tmp_, other, place, error));
  EXPECT_NE(error.find("kelp-" + std::to_string(other)), std::string::npos) << error;
  EXPECT_NE(error.find("another user"), std::string::npos) << error;
  EXPECT_EQ(place.Folder, "");

  // A symbolic link planted where the folder belongs is not followed.
  const std::string elsewhere = Path("elsewhere");
  std::filesystem::create_directory(elsewhere);
  ::chmod(elsewhere.c_str(), 0755);
  std::filesystem::create_directory_symlink(elsewhere, run_ + "/kelp");
  error.clear();
  EXPECT_FALSE(PrepareInstancePlace(run_.c_str(), tmp_, ::getuid(), place, error));
  EXPECT_NE(error.find(run_ + "/kelp"), std::string::npos) << error;
  EXPECT_EQ(place.Folder, "");
  EXPECT_EQ(Mode(elsewhere), 0755u);  // not tightened through the link
}

}  // namespace
}  // namespace kelp
