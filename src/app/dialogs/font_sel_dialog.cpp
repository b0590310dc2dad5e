/*
 * Builds the font dialog: a face list drawn by a custom delegate, a list of pixel heights 8 to 100
 * labelled in points, and a preview label in a scroll area. FName and FHeight hold the choice.
 * List selections set them, UpdatePreview applies them to the preview, and Options returns them as
 * a font. The two filter flags are file-level globals, so they carry over from one dialog to the
 * next. SetOptions and showEvent refill and reselect the lists with signals blocked, so this does
 * not write back into FName.
 */
#include "app/dialogs/font_sel_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdlib>

#include "app/dialogs/font_faces.h"
#include "app/view/qt_measurer.h"

namespace kelp {

namespace {

// These flags are shared by every dialog for the rest of the run; each constructor copies them
// into its check boxes.
bool gShowForeign = false;
bool gShowVariable = false;

// The per-row data the face list stores for the delegate: whether the face is fixed pitch and
// whether its charset is Japanese.
constexpr int kFixedRole = Qt::UserRole + 1;
constexpr int kJapaneseRole = Qt::UserRole + 2;
constexpr int kFaceRowHeight = 18;
constexpr int kSampleWidth = 25;

// A face row: a sample in the face itself in the first 25 pixels, then the
// name in the list's font; grey on the button face for variable pitch.
class TFaceRowDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    const QPalette& pal = option.palette;
    // The selection colours take priority over the pitch colours, so a selected variable-pitch
    // face looks like any other selected row.
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool fixed = index.data(kFixedRole).toBool();
    QColor back, text;
    if (selected) {
      back = pal.color(QPalette::Highlight);
      text = pal.color(QPalette::HighlightedText);
    } else if (fixed) {
      back = pal.color(QPalette::Base);
      text = pal.color(QPalette::Text);
    } else {
      back = pal.color(QPalette::Button);
      text = pal.color(QPalette::Dark);
    }
    const QString name = index.data(Qt::DisplayRole).toString();
    p->save();
    p->setClipRect(r);
    p->fillRect(r, back);
    p->setPen(text);
    // The sample is drawn in the row's own family at 12 pixels: "あ" for a Japanese face, "Aa" for
    // any other.
    QFont sample(name);
    sample.setPixelSize(12);
    p->setFont(sample);
    p->drawText(QRect(r.left(), r.top(), kSampleWidth, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                index.data(kJapaneseRole).toBool() ? QStringLiteral("あ") : QStringLiteral("Aa"));
    p->setFont(option.font);
    p->drawText(r.adjusted(kSampleWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                name);
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Adds the sample column to the text width; the height is a fixed 18 pixels, which suits the
    // list's uniform item sizes.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width() + kSampleWidth, kFaceRowHeight);
  }
};

QString PreviewText() {
  return QStringLiteral(
      "abcdefghijklmnopqrstuvwxyz\nABCDEFGHIJKLMNOPQRSTUVWXYZ\nいろはにほへとちりぬるをよ\n"
      "イロハニホヘトチルヌルヲヨ\n0123456789①②③④⑤⑥⑦⑧\nｲﾛﾊﾆﾎﾍﾄﾁﾘﾇﾙｦﾜｶﾖﾀﾚｿﾂﾈﾅﾗﾑ");
}

}  // namespace

bool TFontSelDialog::ShowForeignFaces() { return gShowForeign; }
bool TFontSelDialog::ShowVariableFaces() { return gShowVariable; }

QString TFontSelDialog::PointText(int row) {
  // (row + 8) * 1.5 in half points, rounded half to even.
  const int threeHalves = 3 * (row + kMinHeight);  // twice the value
  // threeHalves is twice the half-point value, so an odd threeHalves means an exact half. For
  // example, 9 pixels gives 27, which truncates to 13; 13 is odd, so it rounds up to 14, shown as
  // 7. 11 pixels gives 33 and 16, already even, shown as 8.
  int halfPoints = threeHalves / 2;
  if (threeHalves % 2 != 0 && halfPoints % 2 != 0) ++halfPoints;
  // 10 pixels gives 30 and 15 half points, which is odd and is shown as 7.5.
  return halfPoints % 2 == 0 ? QString::number(halfPoints / 2) : QStringLiteral("%1.5").arg(halfPoints / 2);
}

TFontSelDialog::TFontSelDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FontSelDialog"));
  setWindowTitle(QStringLiteral("フォント変更"));

  ListBox_FontName = new QListWidget(this);
  ListBox_FontName->setObjectName(QStringLiteral("ListBox_FontName"));
  ListBox_FontName->setUniformItemSizes(true);
  ListBox_FontName->setItemDelegate(new TFaceRowDelegate(ListBox_FontName));
  ListBox_FontSize = new QListWidget(this);
  ListBox_FontSize->setObjectName(QStringLiteral("ListBox_FontSize"));
  ListBox_FontSize->setUniformItemSizes(true);
  // Row r stands for r + 8 pixels, so FHeight - kMinHeight is the row to select and row +
  // kMinHeight is the height a row gives.
  for (int row = 0; row < kSizeRowCount; ++row) ListBox_FontSize->addItem(PointText(row));
  ListBox_FontSize->setFixedWidth(64);

  auto* nameLabel = new QLabel(QStringLiteral("フォント(&N):"), this);
  nameLabel->setBuddy(ListBox_FontName);
  auto* sizeLabel = new QLabel(QStringLiteral("サイズ(&S):"), this);
  sizeLabel->setBuddy(ListBox_FontSize);

  Label1 = new QLabel(PreviewText());
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setStyleSheet(QStringLiteral("QLabel { background: white; color: black; }"));
  ScrollBox_Preview = new QScrollArea(this);
  ScrollBox_Preview->setObjectName(QStringLiteral("ScrollBox_Preview"));
  ScrollBox_Preview->setBackgroundRole(QPalette::Base);
  ScrollBox_Preview->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
  ScrollBox_Preview->setWidget(Label1);
  ScrollBox_Preview->setMinimumHeight(150);

  CheckBox_Forreign1 = new QCheckBox(QStringLiteral("日本語以外のフォントも表示(&J)"), this);
  CheckBox_Forreign1->setObjectName(QStringLiteral("CheckBox_Forreign1"));
  CheckBox_Variable1 = new QCheckBox(QStringLiteral("可変ピッチフォントも表示(&V)"), this);
  CheckBox_Variable1->setObjectName(QStringLiteral("CheckBox_Variable1"));
  CheckBox_Forreign1->setChecked(gShowForeign);
  CheckBox_Variable1->setChecked(gShowVariable);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* g = new QGridLayout(this);
  g->addWidget(nameLabel, 0, 0);
  g->addWidget(sizeLabel, 0, 1);
  g->addWidget(ListBox_FontName, 1, 0);
  g->addWidget(ListBox_FontSize, 1, 1);
  g->addWidget(ScrollBox_Preview, 2, 0, 1, 2);
  g->addWidget(CheckBox_Forreign1, 3, 0, 1, 2);
  g->addWidget(CheckBox_Variable1, 4, 0, 1, 2);
  g->addWidget(Buttons, 5, 0, 1, 2);
  g->setColumnStretch(0, 1);
  resize(440, 460);

  connect(ListBox_FontName, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    // A negative row means there is no current item; FName and the preview then stay as they were.
    FName = ListBox_FontName->item(row)->text();
    UpdatePreview();
  });
  connect(ListBox_FontSize, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    FHeight = row + kMinHeight;
    UpdatePreview();
  });
  connect(CheckBox_Forreign1, &QCheckBox::clicked, this, [this](bool on) {
    // The change applies to every later dialog too; the list is rebuilt at once and still puts
    // FName first.
    gShowForeign = on;
    FillFaceList();
  });
  connect(CheckBox_Variable1, &QCheckBox::clicked, this, [this](bool on) {
    gShowVariable = on;
    FillFaceList();
  });

  // Until SetOptions is called, the preview shows the default editor face at the initial 16
  // pixels.
  FName = QString::fromStdU16String(DefaultEditorFont().Name);
  UpdatePreview();
}

QFont TFontSelDialog::Options() const {
  QFont f(FName);
  f.setPixelSize(FHeight);
  return f;
}

void TFontSelDialog::SetOptions(const QFont& font) {
  FName = font.family();
  int height = font.pixelSize();
  // A font given in points reports a pixel size of -1, so the realised size is taken from
  // QFontInfo.
  if (height <= 0) height = QFontInfo(font).pixelSize();
  // Any out-of-range height is pulled into range: 120 becomes 100, and 5 becomes 8.
  FHeight = std::clamp(std::abs(height), static_cast<int>(kMinHeight), static_cast<int>(kMaxHeight));
  FillFaceList();
  SelectPreview();
  UpdatePreview();
}

void TFontSelDialog::FillFaceList() {
  // Blocking prevents clearing and refilling from running the row handler, which would overwrite
  // FName with whichever row becomes current.
  const QSignalBlocker quiet(ListBox_FontName);
  ListBox_FontName->clear();
  for (const QString& face : FilterFaces(QFontDatabase::families(), gShowForeign, gShowVariable, FName)) {
    auto* item = new QListWidgetItem(face, ListBox_FontName);
    const TFaceInfo info = FaceInfoOf(face);
    item->setData(kFixedRole, info.FixedPitch);
    item->setData(kJapaneseRole, info.Charset == kCharsetShiftJis);
  }
  // MatchFixedString ignores case, matching how FilterFaces removed duplicates of the current
  // face.
  const QList<QListWidgetItem*> found = ListBox_FontName->findItems(FName, Qt::MatchFixedString);
  if (!found.isEmpty()) ListBox_FontName->setCurrentItem(found.front());
}

void TFontSelDialog::SelectPreview() {
  const QList<QListWidgetItem*> found = ListBox_FontName->findItems(FName, Qt::MatchFixedString);
  if (!found.isEmpty()) {
    const QSignalBlocker quiet(ListBox_FontName);
    ListBox_FontName->setCurrentItem(found.front());
    ListBox_FontName->scrollToItem(found.front());
  }
  const QSignalBlocker quiet(ListBox_FontSize);
  // FHeight is always within 8 to 100, so the row always exists.
  ListBox_FontSize->setCurrentRow(FHeight - kMinHeight);
  ListBox_FontSize->scrollToItem(ListBox_FontSize->currentItem(), QAbstractItemView::PositionAtCenter);
}

void TFontSelDialog::UpdatePreview() {
  Label1->setFont(Options());
  Label1->adjustSize();
}

void TFontSelDialog::showEvent(QShowEvent* event) {
  // Each show rebuilds the list, so a filter flag changed in another dialog since the last show
  // takes effect.
  FillFaceList();
  SelectPreview();
  QDialog::showEvent(event);
}

}  // namespace kelp
