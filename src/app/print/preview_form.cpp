/*
 * A modal dialog that shows one built page at a time as a picture inside a scroll area. Paging and
 * zoom buttons both end in RenderPage, which asks the preview geometry functions for the picture
 * size and the page's place on the paper, then replays the page onto a fresh white image.
 * PlaceImage then positions the label holding that picture inside a plain container widget and
 * returns the scroll bars to the top left. An event filter on the label lets the left button drag
 * the page while the picture is larger than the scroll area.
 */
#include "app/print/preview_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/print/notepad_printer.h"
#include "app/print/page_image.h"

namespace kelp {

namespace {

// A button given an icon shows only the icon and carries `text` as its tooltip; a button without
// one shows only `text`.
QToolButton* Button(QWidget* parent, const char* name, const QString& text, const QIcon& icon = QIcon()) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  if (icon.isNull()) {
    b->setText(text);
  } else {
    b->setIcon(icon);
    b->setToolTip(text);
  }
  b->setAutoRaise(true);
  b->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
  return b;
}

TDotSize SizeOf(const QSize& s) { return {s.width(), s.height()}; }

}  // namespace

TFormStringsPrinterPreview::TFormStringsPrinterPreview(TNotePadPrinter* StringsPrinter,
                                                       TMetaFileList& MetaFileList, QWidget* parent)
    : QDialog(parent), FStringsPrinter(StringsPrinter), FMetaFileList(MetaFileList) {
  setObjectName(QStringLiteral("FormStringsPrinterPreview"));
  setWindowTitle(QStringLiteral("印刷プレビュー"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinMaxButtonsHint);
  setSizeGripEnabled(true);
  QStyle* st = style();
  SpeedButton1 = Button(this, "SpeedButton1", QStringLiteral("最初のページ"),
                        st->standardIcon(QStyle::SP_MediaSkipBackward));
  SpeedButton2 = Button(this, "SpeedButton2", QStringLiteral("前のページ"),
                        st->standardIcon(QStyle::SP_MediaSeekBackward));
  SpeedButton3 = Button(this, "SpeedButton3", QStringLiteral("次のページ"),
                        st->standardIcon(QStyle::SP_MediaSeekForward));
  SpeedButton4 = Button(this, "SpeedButton4", QStringLiteral("最後のページ"),
                        st->standardIcon(QStyle::SP_MediaSkipForward));
  SpeedButton5 = Button(this, "SpeedButton5", QStringLiteral("Adjust Height"));
  SpeedButton6 = Button(this, "SpeedButton6", QStringLiteral("Adjust Width"));
  SpeedButton7 = Button(this, "SpeedButton7", QStringLiteral("100%"));
  SpeedButton8 = Button(this, "SpeedButton8", QStringLiteral("Close"));
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(QFont(QStringLiteral("monospace")));

  auto* top = new QWidget(this);
  auto* bar = new QHBoxLayout(top);
  bar->setContentsMargins(4, 2, 4, 2);
  for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) bar->addWidget(b);
  bar->addSpacing(8);
  bar->addWidget(Label1);
  bar->addSpacing(8);
  for (QToolButton* b : {SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8}) bar->addWidget(b);
  bar->addStretch(1);

  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setFrameShape(QFrame::NoFrame);
  ScrollBox1->setWidgetResizable(false);
  ScrollBox1->setBackgroundRole(QPalette::Dark);
  // FPage is not resized by the scroll area (setWidgetResizable(false)), so the size PlaceImage
  // gives it decides when scroll bars appear.
  FPage = new QWidget;
  Image1 = new QLabel(FPage);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setMouseTracking(true);
  // The filter sees the label's mouse events for dragging; mouse tracking sends moves without a
  // button held, so the open-hand cursor can be set on hover.
  Image1->installEventFilter(this);
  ScrollBox1->setWidget(FPage);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(top);
  layout->addWidget(ScrollBox1, 1);

  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SetMetaFileIndex(0); });
  // Stepping past either end is harmless: SetMetaFileIndex clamps the index, and the buttons are
  // disabled at the ends anyway.
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SetMetaFileIndex(FMetaFileIndex - 1); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SetMetaFileIndex(FMetaFileIndex + 1); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SetMetaFileIndex(FMetaFileList.Count() - 1); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { SetPreviewMode(pmHeight); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { SetPreviewMode(pmWidth); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { SetPreviewMode(pmHundred); });
  connect(SpeedButton8, &QToolButton::clicked, this, &QDialog::accept);

  // The scroll bar extents go into the picture size and place calculations. They are read again in
  // showEvent, once the dialog is on screen.
  FW = st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ScrollBox1->verticalScrollBar());
  FH = st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ScrollBox1->horizontalScrollBar());
  resize(900, 700);
}

void TFormStringsPrinterPreview::Execute(TNotePadPrinter* StringsPrinter, TMetaFileList& MetaFileList) {
  TFormStringsPrinterPreview form(StringsPrinter, MetaFileList, StringsPrinter->ParentWidget());
  // SetMetaFileIndex already renders with the current mode. The following SetPreviewMode renders a
  // second time, in 100 % mode.
  form.SetMetaFileIndex(0);
  form.SetPreviewMode(pmHundred);
  form.exec();
}

void TFormStringsPrinterPreview::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FW = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ScrollBox1->verticalScrollBar());
  FH = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ScrollBox1->horizontalScrollBar());
  PlaceImage();
}

void TFormStringsPrinterPreview::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceImage();
}

void TFormStringsPrinterPreview::SetMetaFileIndex(int64_t Value) {
  const int64_t count = FMetaFileList.Count();
  // The upper bound is kept at least 0 so clamp gets a valid range when there are no pages. With 5
  // pages, 7 becomes 4 and -1 becomes 0.
  FMetaFileIndex = std::clamp<int64_t>(Value, 0, std::max<int64_t>(count - 1, 0));
  Label1->setText(
      QString::asprintf("%3d / %3d", static_cast<int>(FMetaFileIndex + 1), static_cast<int>(count)));
  SpeedButton1->setEnabled(FMetaFileIndex > 0);
  SpeedButton2->setEnabled(FMetaFileIndex > 0);
  SpeedButton3->setEnabled(FMetaFileIndex < count - 1);
  SpeedButton4->setEnabled(FMetaFileIndex < count - 1);
  repaint();
  // Renders the newly chosen page in the mode already in use and places it.
  SetPreviewMode(FPreviewMode);
}

void TFormStringsPrinterPreview::SetPreviewMode(TPreviewMode Value) {
  FPreviewMode = Value;
  RenderPage();
  PlaceImage();
}

void TFormStringsPrinterPreview::RenderPage() {
  if (FMetaFileList.Count() == 0) {
    // A null pixmap empties the label, and PlaceImage then sizes the container to the placement
    // offset alone.
    FPicture = QPixmap();
    Image1->setPixmap(FPicture);
    return;
  }
  const TPageImage& page = FMetaFileList[FMetaFileIndex];
  const TDotSize pageDots = SizeOf(page.Size());
  const TPaperOffset offset = FStringsPrinter->PaperOffset();
  // The picture covers the whole paper, which is the page dots plus the printer's paper offset,
  // scaled by the printer's ratio. The mode and the scroll area size, less the scroll bar extents,
  // choose the scale.
  const TDotSize picture = PreviewPictureSize(FPreviewMode, PaperDots(pageDots, offset),
                                              FStringsPrinter->Ratio(), SizeOf(ScrollBox1->size()), FW, FH);
  QImage image(static_cast<int>(picture.Width), static_cast<int>(picture.Height), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const TDotRect r = PageRectInPicture(picture, pageDots, offset);
    // The clip keeps anything the page draws outside its printable rectangle off the paper margin
    // drawn around it.
    p.setClipRect(QRect(static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Width()),
                        static_cast<int>(r.Height())));
    page.PlayInto(p, QRectF(r.Left, r.Top, r.Width(), r.Height()));
  }
  FPicture = QPixmap::fromImage(image);
  Image1->setPixmap(FPicture);
  // Image1 has no layout, so it must be sized by hand to show the whole picture.
  Image1->resize(FPicture.size());
}

void TFormStringsPrinterPreview::PlaceImage() {
  const QSize area = ScrollBox1->size();
  const TPicturePlace at = PlacePicture(SizeOf(FPicture.size()), SizeOf(area), FW, FH);
  Image1->move(static_cast<int>(at.Left), static_cast<int>(at.Top));
  FPage->resize(static_cast<int>(at.Left) + FPicture.width(), static_cast<int>(at.Top) + FPicture.height());
  // QScrollBar clamps the value to its range, so 0 shows the picture's top left whatever the new
  // size.
  ScrollBox1->horizontalScrollBar()->setValue(0);
  ScrollBox1->verticalScrollBar()->setValue(0);
}

bool TFormStringsPrinterPreview::PictureLargerThanArea() const {
  const QSize area = ScrollBox1->size();
  // This compares against the whole scroll area, scroll bars included.
  return FPicture.width() > area.width() || FPicture.height() > area.height();
}

bool TFormStringsPrinterPreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Image1) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() == Qt::LeftButton) {
        // This is the press point in Image1's own coordinates.
        FOrigin = m->position().toPoint();
        if (PictureLargerThanArea()) Image1->setCursor(Qt::ClosedHandCursor);
      }
      return false;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (!PictureLargerThanArea()) {
        Image1->unsetCursor();
        return false;
      }
      if (m->buttons() & Qt::LeftButton) {
        // The page follows the pointer.
        const QPoint at = m->position().toPoint();
        QScrollBar* h = ScrollBox1->horizontalScrollBar();
        QScrollBar* v = ScrollBox1->verticalScrollBar();
        // As the view scrolls, Image1 moves under the pointer by the same amount. FOrigin
        // therefore stays valid for the whole drag. Example: a press at x 100 followed by a move
        // to x 80 adds 20 to the scroll value. The label then shifts 20 left, and the pointer is
        // back at x 100 in its coordinates.
        h->setValue(FOrigin.x() + h->value() - at.x());
        v->setValue(FOrigin.y() + v->value() - at.y());
      } else {
        Image1->setCursor(Qt::OpenHandCursor);
      }
      return false;
    }
    case QEvent::MouseButtonRelease:
      if (PictureLargerThanArea()) Image1->setCursor(Qt::OpenHandCursor);
      return false;
    default:
      // The filter never consumes an event, so the label still gets them all.
      return false;
  }
}

}  // namespace kelp
