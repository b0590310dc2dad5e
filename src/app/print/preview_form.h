#pragma once
// TFormStringsPrinterPreview: the built pages one at a time, at their real
// size, fitted to the width or to the height, with paging buttons and
// dragging with the left button. Only the page shown is rendered.

#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <cstdint>

#include "print/preview_geometry.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace kelp {

class TNotePadPrinter;
class TMetaFileList;

class TFormStringsPrinterPreview : public QDialog {
  Q_OBJECT
 public:
  // Shows page 0 at 100 % in a modal window over the printer's parent window.
  static void Execute(TNotePadPrinter* StringsPrinter, TMetaFileList& MetaFileList);

  TFormStringsPrinterPreview(TNotePadPrinter* StringsPrinter, TMetaFileList& MetaFileList,
                             QWidget* parent = nullptr);

  TPreviewMode PreviewMode() const { return FPreviewMode; }
  // Shows the current page in the mode.
  void SetPreviewMode(TPreviewMode Value);
  int64_t MetaFileIndex() const { return FMetaFileIndex; }
  // Shows another page (the index is clamped to the pages there are).
  void SetMetaFileIndex(int64_t Value);
  // The rendered picture of the current page.
  const QPixmap& Picture() const { return FPicture; }

  QToolButton* SpeedButton1;  // first page
  QToolButton* SpeedButton2;  // previous page
  QToolButton* SpeedButton3;  // next page
  QToolButton* SpeedButton4;  // last page
  QToolButton* SpeedButton5;  // "Adjust Height"
  QToolButton* SpeedButton6;  // "Adjust Width"
  QToolButton* SpeedButton7;  // "100%"
  QToolButton* SpeedButton8;  // "Close"
  QLabel* Label1;
  QScrollArea* ScrollBox1;
  QLabel* Image1;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RenderPage();
  void PlaceImage();
  bool PictureLargerThanArea() const;

  TNotePadPrinter* FStringsPrinter;
  TMetaFileList& FMetaFileList;
  int64_t FMetaFileIndex = 0;
  TPreviewMode FPreviewMode = pmHundred;
  int FW = 0;  // width of a vertical scroll bar
  int FH = 0;  // height of a horizontal scroll bar
  QPoint FOrigin;
  QPixmap FPicture;
  QWidget* FPage = nullptr;  // holds Image1 at its place inside the scroll area
};

}  // namespace kelp
