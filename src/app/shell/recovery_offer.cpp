/*
 * At start-up, each recovery copy found in the store's folder is offered back with one question
 * that lists all of them. Yes reads the copy into a new child window as a modified document and
 * has its journal take the copy over. No discards the copy. The count of restored documents is
 * answered.
 */
#include "app/shell/recovery_offer.h"

#include <QStringList>

#include "app/shell/child_frame.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/message_box.h"
#include "app/shell/recovery_journal.h"
#include "app/view/wnotepad.h"
#include "document/line_ends.h"
#include "shell/doc_names.h"

namespace kelp {

namespace {

// The label is the saved path, or the untitled name when there is none, followed by the copy's
// character count.
QString NameOf(const TOrphanCopy& copy) {
  const QString name = copy.Info.Path.empty() ? QString::fromUtf16(kUntitledLongName)
                                              : QString::fromStdU16String(copy.Info.Path);
  return name + QStringLiteral("（%1 文字）").arg(copy.Length);
}

// The question about copy `index`, with the whole list.
QString Question(const std::vector<TOrphanCopy>& copies, size_t index) {
  QString text =
      QStringLiteral("前回終了時に保存されていなかった文書の復元用コピーが見つかりました。\r\n\r\n");
  for (size_t i = 0; i < copies.size(); ++i) {
    // The arrow marks the copy being asked about; the others get padding of the same width so the
    // names line up.
    text += (i == index ? QStringLiteral("→ ") : QStringLiteral("　 ")) + NameOf(copies[i]) +
            QStringLiteral("\r\n");
  }
  text += QStringLiteral(
              "\r\n「%1」を復元しますか？\r\n\r\n"
              "はい: 変更のある文書として開きます（保存するまでファイルは変わりません）。\r\n"
              "いいえ: 復元用コピーを破棄します。")
              .arg(copies[index].Info.Path.empty() ? QString::fromUtf16(kUntitledLongName)
                                                   : QString::fromStdU16String(copies[index].Info.Path));
  return text;
}

// Answers false when the file cannot be read or no child frame is made; the copy is then neither
// taken over nor removed.
bool Restore(TKelp22Form& form, TOrphanCopies& orphans, size_t index) {
  TRecoveryInfo info;
  std::u16string text;
  if (!ReadRecoveryFile(orphans.Copies()[index].File, info, text)) {
    KelpMessageBox(&form, QStringLiteral("復元用コピーが読み込めません！"), AppTitle(), QMessageBox::Warning,
                   QMessageBox::Ok);
    return false;
  }
  TwNotePad* editor = form.MMCreateMDIChild(u"", fcNONE);
  auto* frame = editor != nullptr ? qobject_cast<TChildFrame*>(editor->parentWidget()) : nullptr;
  if (frame == nullptr) return false;
  // The file's line ends come back with the text: the document takes them
  // from the last line end it reads.
  if (info.LineEnds != lsLF && text.find(u'\n') != std::u16string::npos) {
    text = WriteLineEnds(text, LineEndText(info.LineEnds));
  }
  frame->SetDocPath(info.Path);
  editor->SetModeFromPath(info.Path);
  editor->LoadFromString(std::move(text));
  frame->SetOpenCode(info.Code);
  // A caret past the end is clamped to the text's length: a caret of 500 in a 300-character text
  // lands at 300.
  editor->SetSelectionStart(std::min<int64_t>(info.Caret, editor->NotePadString().TextLength()));
  // Set after loading, so the restored text counts as unsaved until the user saves it.
  editor->SetModified(true);
  frame->UpdateCaptions();
  editor->ScrollToCaret();
  if (TRecoveryJournal* journal = frame->Journal()) journal->TakeOver(orphans, index);
  return true;
}

}  // namespace

int OfferRecovery(TKelp22Form& form) {
  TOrphanCopies orphans(TRecoveryStore::Instance().Root());
  const std::vector<TOrphanCopy>& copies = orphans.Copies();
  int restored = 0;
  for (size_t i = 0; i < copies.size(); ++i) {
    const auto answer = KelpMessageBox(&form, Question(copies, i), AppTitle(), QMessageBox::Question,
                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) {
      // A failed restore is not counted and leaves its copy on disk.
      if (Restore(form, orphans, i)) ++restored;
    } else {
      orphans.Discard(i);
    }
  }
  return restored;
}

}  // namespace kelp
