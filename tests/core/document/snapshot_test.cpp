// Snapshots of the gap buffer: what another thread reads while the document
// goes on changing.
#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "document/gap_buffer.h"
#include "document/notepad_string.h"

namespace kelp {
namespace {

// Random edits with several snapshots alive at once: every snapshot keeps
// the text of its moment, whatever comes after, and one dropped early frees
// nothing that a later one reads.
TEST(TextSnapshot, KeepsItsTextUnderRandomEdits) {
  std::mt19937 rng(11);
  TGapBuffer g;
  std::u16string ref;
  struct Kept {
    TTextSnapshot snap;
    std::u16string text;
  };
  std::vector<Kept> kept;
  for (int step = 0; step < 4000; ++step) {
    const int64_t len = static_cast<int64_t>(ref.size());
    const int op = static_cast<int>(rng() % 6);
    if (op < 2 || len == 0) {
      // Mostly at the last edit point, as typing is; sometimes anywhere.
      const int64_t pos = len ? static_cast<int64_t>(rng() % (len + 1)) : 0;
      std::u16string s(rng() % (step % 200 == 0 ? 3000 : 6), u'a' + static_cast<char16_t>(rng() % 26));
      g.Insert(pos, s);
      ref.insert(static_cast<size_t>(pos), s);
    } else if (op == 2) {
      const int64_t pos = static_cast<int64_t>(rng() % len);
      const int64_t n = std::min<int64_t>(len - pos, rng() % 10);
      g.Remove(pos, n);
      ref.erase(static_cast<size_t>(pos), static_cast<size_t>(n));
    } else if (op == 3) {
      const int64_t pos = static_cast<int64_t>(rng() % len);
      (void)g.View(pos, std::min<int64_t>(len - pos, 40));  // moves the gap, changes nothing
    } else if (op == 4) {
      kept.push_back({g.Snapshot(), ref});
    } else if (!kept.empty()) {
      kept.erase(kept.begin() + static_cast<long>(rng() % kept.size()));
    }
    if (step % 50 == 0) {
      for (const Kept& k : kept) ASSERT_EQ(k.snap.Text(), k.text) << "step " << step;
    }
  }
  for (const Kept& k : kept) ASSERT_EQ(k.snap.Text(), k.text);
  ASSERT_EQ(g.GetString(), ref);
}

// Typing at the caret writes only into the gap, which no snapshot reads: the
// storage stays shared. An edit elsewhere overwrites text the snapshot reads,
// so the buffer moves to a copy first.
TEST(TextSnapshot, TypingAtTheGapSharesAndAnEditElsewhereCopies) {
  TGapBuffer g;
  g.Insert(0, u"0123456789");
  g.Remove(5, 0);
  const TTextSnapshot first = g.Snapshot();
  g.Insert(10, u"abc");
  g.Remove(12, 1);  // backspace at the end: the gap only grows
  g.Insert(12, u"d");
  const TTextSnapshot typed = g.Snapshot();
  EXPECT_EQ(typed.Head().data(), first.Head().data());
  EXPECT_EQ(first.Text(), u"0123456789");
  EXPECT_EQ(typed.Text(), u"0123456789abd");

  g.Insert(0, u"X");
  const TTextSnapshot moved = g.Snapshot();
  EXPECT_NE(moved.Head().data(), first.Head().data());
  EXPECT_EQ(first.Text(), u"0123456789");
  EXPECT_EQ(typed.Text(), u"0123456789abd");
  EXPECT_EQ(moved.Text(), u"X0123456789abd");
}

// Without a living snapshot nothing is copied: the storage is the buffer's.
TEST(TextSnapshot, ADroppedSnapshotCostsNoCopy) {
  TGapBuffer g;
  g.Insert(0, u"hello world");
  const char16_t* before = nullptr;
  {
    const TTextSnapshot s = g.Snapshot();
    before = s.Head().data();
  }
  g.Insert(0, u">");
  EXPECT_EQ(g.Snapshot().Head().data(), before);
}

// Giving the text away (a whole-text replacement hands the old text to its
// undo record) leaves a living snapshot its text: the storage stays with it.
TEST(TextSnapshot, ReleaseLeavesALivingSnapshotItsText) {
  TGapBuffer g;
  g.Insert(0, u"abcdef");
  g.Insert(3, u"XY");
  const TTextSnapshot s = g.Snapshot();
  EXPECT_EQ(g.Release(), u"abcXYdef");
  g.Insert(0, u"new text, longer than the old one");
  EXPECT_EQ(s.Text(), u"abcXYdef");
}

// A worker reads the snapshot while the owner keeps editing everywhere.
TEST(TextSnapshot, AnotherThreadReadsWhileTheDocumentChanges) {
  TNotePadString doc;
  std::u16string text(200000, u'あ');
  doc.SetText(text);
  const uint64_t version = doc.TextVersion();
  const TTextSnapshot snap = doc.TextSnapshot();
  std::u16string read;
  std::thread worker([&] { read = snap.Text(); });
  for (int i = 0; i < 200; ++i) {
    doc.SetSelStart(i * 997 % doc.TextLength());
    doc.SetSelEnd(doc.SelStart());
    doc.SetSelText(u"x\n");
  }
  worker.join();
  EXPECT_EQ(read, text);
  EXPECT_NE(doc.TextVersion(), version);
  EXPECT_EQ(doc.TextLength(), 200000 + 400);
}

}  // namespace
}  // namespace kelp
