/*
 * Checks PutHistory, which puts a text at the front of a history list and removes an equal entry
 * further down, so each text appears once. It returns whether the list changed; a text already
 * first changes nothing, and the comparison is exact, case included.
 */
#include "search/search_history.h"

#include <gtest/gtest.h>

namespace kelp {
namespace {

TEST(SearchHistory, MostRecentFirstEachOnce) {
  struct Case {
    const char* name;
    std::vector<std::u16string> before;
    const char16_t* text;
    std::vector<std::u16string> after;
    bool changed;
  };
  const Case cases[] = {
      {"into an empty list", {}, u"a", {u"a"}, true},
      {"a new text goes first", {u"a", u"b"}, u"c", {u"c", u"a", u"b"}, true},
      {"an older entry moves to the front", {u"a", u"b", u"c"}, u"c", {u"c", u"a", u"b"}, true},
      {"already first: no change", {u"a", u"b"}, u"a", {u"a", u"b"}, false},
      {"the comparison is exact", {u"a", u"B"}, u"b", {u"b", u"a", u"B"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::u16string> list = c.before;
    EXPECT_EQ(PutHistory(list, c.text), c.changed);
    EXPECT_EQ(list, c.after);
  }
}

}  // namespace
}  // namespace kelp
