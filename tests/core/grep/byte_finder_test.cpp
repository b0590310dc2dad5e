#include "grep/byte_finder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace kelp {
namespace {

// Against std::string::find on random bytes from a small alphabet, so that
// partial matches and matches near both ends are common.
TEST(ByteFinder, FindsWhatStringFindFinds) {
  const char alphabet[] = {'a', 'b', '\xE3', '\x81', '\x82', '\n'};
  std::mt19937 rng(3);
  for (int round = 0; round < 3000; ++round) {
    std::string hay(rng() % 200, ' ');
    for (char& c : hay) c = alphabet[rng() % std::size(alphabet)];
    std::string needle(1 + rng() % 6, ' ');
    for (char& c : needle) c = alphabet[rng() % std::size(alphabet)];
    TByteFinder finder;
    finder.SetNeedle(needle);
    const size_t from = hay.empty() ? 0 : rng() % (hay.size() + 1);
    const char* got = finder.Find(hay.data() + from, hay.data() + hay.size());
    const size_t want = hay.find(needle, from);
    ASSERT_EQ(got == nullptr ? std::string::npos : static_cast<size_t>(got - hay.data()), want)
        << "round " << round;
  }
  TByteFinder empty;
  const std::string text = "abc";
  EXPECT_EQ(empty.Find(text.data(), text.data() + text.size()), nullptr);
}

}  // namespace
}  // namespace kelp
