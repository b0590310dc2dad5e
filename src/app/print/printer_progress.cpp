/*
 * Builds the progress window and keeps it responsive during a long page build. Execute creates,
 * centres and shows it, starts the timer and lets pending events through once; the builder then
 * calls Progress again and again and reads CanNotProgress, which the overridden reject sets when
 * Cancel, Escape or closing ends the window.
 */
#include "app/print/printer_progress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/shell/message_box.h"

namespace kelp {

namespace {

// Input is looked at whenever the bar moves, and at least this often.
constexpr qint64 kEventsEveryMs = 30;

}  // namespace

// Cancel is wired to the overridden reject, so a click both marks the cancel and hides the window.
TFormStringsPrinterProgress::TFormStringsPrinterProgress(QWidget* AOwner)
    : QDialog(AOwner),
      Label1(new QLabel(this)),
      ProgressBar1(new QProgressBar(this)),
      Button1(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("FormStringsPrinterProgress"));
  Label1->setObjectName(QStringLiteral("Label1"));
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  Button1->setObjectName(QStringLiteral("Button1"));
  setWindowTitle(AppTitle());
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(ProgressBar1);
  layout->addWidget(Button1, 0, Qt::AlignHCenter);
  connect(Button1, &QPushButton::clicked, this, &TFormStringsPrinterProgress::reject);
  setMinimumWidth(320);
  // Application-modal though shown with show() rather than exec(): other windows get no input
  // while the builder's own loop keeps running.
  setWindowModality(Qt::ApplicationModal);
}

TFormStringsPrinterProgress* TFormStringsPrinterProgress::Execute(QWidget* AOwner, const QString& S) {
  auto* w = new TFormStringsPrinterProgress(AOwner);
  w->Label1->setText(S);
  w->adjustSize();
  if (AOwner) w->move(AOwner->geometry().center() - w->rect().center());
  w->show();
  w->FSinceEvents.start();
  // One pass of events so that the window is painted before the builder takes the thread.
  QApplication::processEvents();
  return w;
}

// Example: Range 3 and Position 2 give 66.67, rounded to 67.
int TFormStringsPrinterProgress::Percent(int64_t Range, int64_t Position) {
  if (Range == 0) return 100;
  return static_cast<int>(std::llround(static_cast<double>(Position) / static_cast<double>(Range) * 100.0));
}

void TFormStringsPrinterProgress::Progress(const QString& S, int64_t Range, int64_t Position) {
  if (Label1->text() != S) Label1->setText(S);
  const int percent = Percent(Range, Position);
  const bool moved = percent != ProgressBar1->value();
  if (moved) ProgressBar1->setValue(percent);
  // Events run when the percent changed or 30 ms have passed, so a slow build with a still bar
  // sees a Cancel click; an unstarted timer also forces a run.
  if (moved || !FSinceEvents.isValid() || FSinceEvents.elapsed() >= kEventsEveryMs) {
    QApplication::processEvents();
    FSinceEvents.start();
  }
}

void TFormStringsPrinterProgress::reject() {
  // Set before the base reject hides the window, so the flag is already true when processEvents
  // returns to the builder.
  FCanNotProgress = true;
  QDialog::reject();
}

}  // namespace kelp
