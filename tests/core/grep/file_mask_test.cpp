#include "grep/file_mask.h"

#include <gtest/gtest.h>

namespace kelp {
namespace {

TEST(FileMask, ShellWildcardsWithStarDotStarForEveryFile) {
  const struct {
    const char* mask;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "README", true},  // every file, with or without a dot
      {"*.*", ".hidden", true},      {"*.txt", "a.txt", true},
      {"*.txt", ".notes.txt", true},  // hidden files are files too
      {"*.txt", "a.TXT", false},      // names differ by case on Linux
      {"*.txt", "a.txt.bak", false}, {"?.c", "x.c", true},
      {"?.c", "xy.c", false},        {"[ab]*.h", "b1.h", true},
      {"[ab]*.h", "c1.h", false},    {"*検索*", "日本の検索.txt", true},
      {"", "a.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskMatches(c.mask, c.name), c.matches) << c.mask << " " << c.name;
}

}  // namespace
}  // namespace kelp
