#pragma once
// Answers the next file dialog a test provokes, as a user would: the dialog
// that becomes the active modal window is read (title, mode, the encoding
// list), an encoding is picked, a file name is chosen and the dialog is
// confirmed, or it is cancelled.

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

namespace kelp::testing_support {

struct TSeenFileDialog {
  bool seen = false;
  QString title;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  QString directory;     // the folder shown
  QString fileNameText;  // the name proposed in the name box
  QString defaultSuffix;
  QStringList codeNames;  // empty when the dialog has no encoding list
  int codeIndex = -1;     // the encoding selected when it opened
};

class TFileDialogAnswerer {
 public:
  // Confirms `path` with encoding list entry `codeIndex` (-1: untouched);
  // an empty path cancels.
  TFileDialogAnswerer(QString path, int codeIndex = -1) : path_(std::move(path)), code_(codeIndex) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }
  const TSeenFileDialog& Seen() const { return seen_; }

 private:
  void Poll() {
    if (seen_.seen) return;
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dlg == nullptr || !dlg->isVisible()) return;
    seen_.seen = true;
    seen_.title = dlg->windowTitle();
    seen_.mode = dlg->acceptMode();
    seen_.directory = dlg->directory().absolutePath();
    if (auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      seen_.fileNameText = edit->text();
    seen_.defaultSuffix = dlg->defaultSuffix();
    auto* list = dlg->findChild<QComboBox*>(QStringLiteral("CodeComboBox"));
    if (list != nullptr) {
      for (int i = 0; i < list->count(); ++i) seen_.codeNames << list->itemText(i);
      seen_.codeIndex = list->currentIndex();
      if (code_ >= 0) list->setCurrentIndex(code_);
    }
    if (path_.isEmpty()) {
      dlg->reject();
      return;
    }
    dlg->selectFile(path_);
    static_cast<QDialog*>(dlg)->accept();  // what the Save or Open button does
  }
  QString path_;
  int code_;
  TSeenFileDialog seen_;
  QTimer timer_;
};

}  // namespace kelp::testing_support
