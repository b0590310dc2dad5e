#pragma once
// TLoadBar: the bar at the foot of a document window while a large file is
// read and decoded on a worker thread. It shows how far the reading has come
// and offers "キャンセル". While it runs, the program keeps painting and its
// timers keep running, but of the user's input only the bar takes any: the
// other windows wait for the document.

#include <QFrame>
#include <cstdint>
#include <string>

#include "encoding/file_code.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kelp {

class TLoadBar : public QFrame {
  Q_OBJECT
 public:
  explicit TLoadBar(QWidget* parent = nullptr);

  // Reads `path` as LoadTextFile does, on a worker, with the bar shown; the
  // bar hides again at the end. `cancelled` tells that the user pressed
  // "キャンセル" (the text is then empty).
  std::u16string Load(const std::string& path, TFileCode& code, bool& failed, bool& hadNul, bool& cancelled);

  QProgressBar* Progress() const { return FProgress; }
  QPushButton* CancelButton() const { return FCancel; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* FLabel;
  QProgressBar* FProgress;
  QPushButton* FCancel;
  bool FCancelled = false;
};

}  // namespace kelp
