/*
 * Tests menu captions for history lists: an access character after "&", then ") " and the long
 * document name, with any "&" in it doubled. Open-file lists use 30 access characters, 0 to 9 then
 * A to T; other lists use 16, 0 to F; any other index gets '?'.
 */
#include "shell/history_caption.h"

#include <gtest/gtest.h>

namespace kelp {
namespace {

TEST(HistoryCaptionTest, AccessCharactersCountThirtyOrSixteen) {
  const struct {
    int index;
    bool open;
    char16_t expected;
  } cases[] = {
      {0, true, u'0'},  {9, true, u'9'},   {10, true, u'A'},  {29, true, u'T'},  {30, true, u'?'},
      {0, false, u'0'}, {15, false, u'F'}, {16, false, u'?'}, {-1, false, u'?'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HistoryAccessChar(c.index, c.open), c.expected) << c.index << (c.open ? " open" : " other");
}

TEST(HistoryCaptionTest, ItemsShowTheLongNameOfThePath) {
  EXPECT_EQ(HistoryItemCaption(0, u"/home/kelp/a&b.txt", true), u"&0) a&&b.txt \t(/home/kelp)");
  EXPECT_EQ(HistoryItemCaption(29, u"/usr/bin/gedit", true), u"&T) gedit \t(/usr/bin)");
  EXPECT_EQ(HistoryItemCaption(11, u"/usr/bin/mousepad", false), u"&B) mousepad \t(/usr/bin)");
  // Long names and folders are shortened as in the window menu.
  EXPECT_EQ(
      HistoryItemCaption(1, u"/home/kelp/documents/projects/2026/december/abcdefghijklmnopqrstuvw.c", true),
      u"&1) abcdefghijklmnopqrstu~.c \t(/home/kelp/document....jects/2026/december)");
}

TEST(HistoryCaptionTest, AFolderIsNamedByItsLastPart) {
  EXPECT_EQ(FolderHistoryCaption(0, u"/home/kelp/docs/"), u"&0) docs \t(/home/kelp)");
  EXPECT_EQ(FolderHistoryCaption(15, u"/home/kelp/docs"), u"&F) docs \t(/home/kelp)");
  // Trailing slashes, even doubled ones, are dropped before the last part is taken.
  EXPECT_EQ(FolderHistoryCaption(2, u"/srv//"), u"&2) srv \t(/)");
  // The root has no last part, so the name is empty and two spaces meet.
  EXPECT_EQ(FolderHistoryCaption(3, u"/"), u"&3)  \t(/)");
}

}  // namespace
}  // namespace kelp
