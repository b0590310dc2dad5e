#pragma once
// Answers the message boxes a test provokes, as a user would: the next box
// that becomes the active modal window is read (caption, text, icon and
// buttons) and one of its buttons is pressed.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <vector>

namespace kelp::testing_support {

struct TSeenBox {
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// Presses the given buttons, one per box, in order, while it lives; records
// every box it answered. A box beyond the given answers is pressed with its
// escape button and recorded too, so an unexpected question never hangs.
class TBoxAnswerer {
 public:
  explicit TBoxAnswerer(std::vector<QMessageBox::StandardButton> answers) : answers_(std::move(answers)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }
  const std::vector<TSeenBox>& Seen() const { return seen_; }

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    TSeenBox seen{box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
    seen_.push_back(seen);
    QAbstractButton* button = nullptr;
    if (next_ < answers_.size()) button = box->button(answers_[next_++]);
    if (button == nullptr) button = box->escapeButton();
    if (button != nullptr) {
      button->click();
    } else {
      box->reject();
    }
  }
  std::vector<QMessageBox::StandardButton> answers_;
  size_t next_ = 0;
  std::vector<TSeenBox> seen_;
  QTimer timer_;
};

}  // namespace kelp::testing_support
