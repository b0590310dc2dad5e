#pragma once
// TFormStringsPrinterProgress: the window shown while pages are built, with
// a label, a bar and "Cancel". It is shown without blocking the caller,
// but keeps input away from other windows, so that nothing else starts while
// pages are built; the page builder asks CanNotProgress after every row.

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kelp {

class TFormStringsPrinterProgress : public QDialog {
  Q_OBJECT
 public:
  // A new window owned by AOwner, centred on it, with the application's
  // title as caption, S as label and the bar at 0; already shown.
  static TFormStringsPrinterProgress* Execute(QWidget* AOwner, const QString& S);

  explicit TFormStringsPrinterProgress(QWidget* AOwner = nullptr);

  // Label = S, bar = round(Position / Range * 100) (100 when Range is 0),
  // then pending input is handled, so that a click on "Cancel" is seen.
  void Progress(const QString& S, int64_t Range, int64_t Position);
  // The user cancelled.
  bool CanNotProgress() const { return FCanNotProgress; }

  // The bar position for a range and position.
  static int Percent(int64_t Range, int64_t Position);

  QLabel* Label1;
  QProgressBar* ProgressBar1;
  QPushButton* Button1;

 public slots:
  void reject() override;

 private:
  bool FCanNotProgress = false;
  QElapsedTimer FSinceEvents;
};

}  // namespace kelp
