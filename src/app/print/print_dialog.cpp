/*
 * A print settings dialog that edits a TPrintSettings and drives a TNotePadPrinter it owns.
 * ReadOptions loads settings into the widgets and WriteOptions reads them back. ApplyToPrinter
 * copies them, together with the page range that is not kept in the settings, onto the printer
 * before each print or preview. Print asks for a PDF file name where one is needed, prints, and
 * closes the dialog only when printing succeeds or fails without an error text. Preview shows the
 * pages and leaves the dialog open. RunPrintDialog writes the settings back only when the dialog
 * is accepted, and one overload then saves them to the store.
 */
#include "app/print/print_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "app/print/notepad_printer.h"
#include "app/shell/message_box.h"
#include "app/view/qt_measurer.h"
#include "settings/settings_store.h"

namespace kelp {

namespace {

// The item data role that holds each face's sample text, kept apart from the display text, which
// holds the face name.
constexpr int kSampleRole = Qt::UserRole + 1;

// Each face drawn with its name 25 pixels in and a sample in the face
// itself, 12 pixels high: "あ" for a Japanese face, else "Aa".
class TFontItemDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The style draws the item's background and selection with the text cleared, so the name is not
  // drawn twice. The sample then goes into a box 23 pixels wide starting 2 pixels in, and the name
  // goes 25 pixels in, in the view's own font.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QString name = o.text;
    o.text.clear();
    QStyle* style = o.widget ? o.widget->style() : nullptr;
    if (style) style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    p->save();
    // The pen follows the selection so both texts stay readable on the highlight.
    p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    QFont sample(name);
    sample.setPixelSize(12);
    p->setFont(sample);
    p->drawText(QRect(option.rect.left() + 2, option.rect.top(), 23, option.rect.height()),
                Qt::AlignLeft | Qt::AlignVCenter, index.data(kSampleRole).toString());
    p->setFont(option.font);
    p->drawText(option.rect.adjusted(25, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                name);
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // The width grows by the 25 pixels the sample takes, and the height is kept at least 16 so the
    // 12-pixel sample fits.
    s.setWidth(s.width() + 25);
    s.setHeight(std::max(s.height(), 16));
    return s;
  }
};

// The faces to print with, sorted: faces whose name starts with "@" (set
// for vertical writing) only when fixed-pitch, and no symbol faces.
QStringList PrintFaces() {
  QStringList faces;
  for (const QString& f : QFontDatabase::families()) {
    // A face counts as a symbol face only when Symbol is its sole writing system. A face that also
    // supports another script stays in the list.
    const bool symbol = QFontDatabase::writingSystems(f).contains(QFontDatabase::Symbol) &&
                        QFontDatabase::writingSystems(f).size() == 1;
    if (symbol) continue;
    if (f.startsWith(QLatin1Char('@')) && !QFontDatabase::isFixedPitch(f)) continue;
    faces << f;
  }
  // Sorting ignores case.
  faces.sort(Qt::CaseInsensitive);
  return faces;
}

QSpinBox* Spin(QWidget* parent, const char* name, int low, int high) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(QLatin1String(name));
  s->setRange(low, high);
  return s;
}

QLabel* Buddy(const QString& text, QWidget* buddy) {
  // The label is created without a parent and becomes a child when a layout adds it. As a buddy,
  // its "&" mnemonic moves focus to the buddy widget.
  auto* l = new QLabel(text);
  l->setBuddy(buddy);
  return l;
}

QComboBox* AlignCombo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  // The four entries have indices 0 to 3, which ReadOptions and ApplyToPrinter clamp to and cast
  // to TStringsPrinterHeaderAlign.
  c->addItems(
      {QStringLiteral("なし"), QStringLiteral("左端"), QStringLiteral("中央"), QStringLiteral("右端")});
  return c;
}

void SelectFace(QComboBox* box, const QString& face) {
  // MatchFixedString matches the whole name without regard to case.
  int i = box->findText(face, Qt::MatchFixedString);
  if (i < 0) {
    // A face that is not in the list, such as a saved face that is no longer installed, is added
    // with the "Aa" sample. The name stays selected and WriteOptions writes it back unchanged.
    box->addItem(face);
    box->setItemData(box->count() - 1, QStringLiteral("Aa"), kSampleRole);
    i = box->count() - 1;
  }
  box->setCurrentIndex(i);
}

}  // namespace

QString TPrintDialog::HeaderHelpText() {
  // Lines are broken with "\r\n". The text is shown in an information message box by Button3.
  return QStringLiteral(
      "ヘッダー/フッターに利用出来るキーワードは以下の通りです。\r\n\r\n%p  ページ番号\r\n%f  "
      "ファイル名パス付き\r\n%F  ファイル名パス無し\r\n%y  年\r\n%m  月\r\n%d  日\r\n%t  時間");
}

TPrintDialog::TPrintDialog(QWidget* parent, QPrinter* printer)
    : QDialog(parent), FPrinter(std::make_unique<TNotePadPrinter>(nullptr, printer)) {
  setObjectName(QStringLiteral("PrintDialog"));
  setWindowTitle(QStringLiteral("印刷"));
  FPrinter->SetParentWidget(this);

  // The printer and its setup.
  Label_PrinterInfo = new QLabel(this);
  Label_PrinterInfo->setObjectName(QStringLiteral("Label_PrinterInfo"));
  Label_PrinterInfo->setTextFormat(Qt::PlainText);
  Button_Setup = new QPushButton(QStringLiteral("プリンターの設定..."), this);
  Button_Setup->setObjectName(QStringLiteral("Button_Setup"));

  // Font, size, style, line numbers.
  ComboBox_Font = new QComboBox(this);
  ComboBox_Font->setObjectName(QStringLiteral("ComboBox_Font"));
  ComboBox_Font->setItemDelegate(new TFontItemDelegate(ComboBox_Font));
  for (const QString& face : PrintFaces()) {
    ComboBox_Font->addItem(face);
    // A face for which CharsetOfFont returns 128 gets the "あ" sample; every other face gets "Aa".
    const bool japanese = CharsetOfFont(face.toStdU16String()) == 128;
    ComboBox_Font->setItemData(ComboBox_Font->count() - 1,
                               japanese ? QStringLiteral("あ") : QStringLiteral("Aa"), kSampleRole);
  }
  ComboBox_FontSize = new QComboBox(this);
  ComboBox_FontSize->setObjectName(QStringLiteral("ComboBox_FontSize"));
  ComboBox_FontSize->setEditable(true);
  // The size box accepts any typed integer from 1 to 999, beyond the listed sizes 6 to 20.
  ComboBox_FontSize->setValidator(new QIntValidator(1, 999, ComboBox_FontSize));
  for (int size = 6; size <= 20; ++size) ComboBox_FontSize->addItem(QString::number(size));
  ComboBox_PrintMode = new QComboBox(this);
  ComboBox_PrintMode->setObjectName(QStringLiteral("ComboBox_PrintMode"));
  // The three entries have indices 0 to 2, clamped to that range in ReadOptions and
  // ApplyToPrinter.
  ComboBox_PrintMode->addItems({QStringLiteral("モノクロ(シンプル)"),
                                QStringLiteral("モノクロ(太字・斜体・下線あり)"),
                                QStringLiteral("カラー・太字・斜体・下線")});
  CheckBox_LineNumber = new QCheckBox(QStringLiteral("行番号を付加(&G)"), this);
  CheckBox_LineNumber->setObjectName(QStringLiteral("CheckBox_LineNumber"));

  // Page range.
  GroupBox_Range = new QGroupBox(QStringLiteral("印刷範囲"), this);
  CheckBox_PageLimit = new QCheckBox(QStringLiteral("ページ範囲指定(&P)"), GroupBox_Range);
  CheckBox_PageLimit->setObjectName(QStringLiteral("CheckBox_PageLimit"));
  SpinEdit_StartPage = Spin(GroupBox_Range, "SpinEdit_StartPage", 1, 999999);
  SpinEdit_LastPage = Spin(GroupBox_Range, "SpinEdit_LastPage", 1, 999999);
  {
    auto* g = new QGridLayout(GroupBox_Range);
    g->addWidget(CheckBox_PageLimit, 0, 0, 1, 4);
    g->addWidget(Buddy(QStringLiteral("開始(&A)"), SpinEdit_StartPage), 1, 0);
    g->addWidget(SpinEdit_StartPage, 1, 1);
    g->addWidget(Buddy(QStringLiteral("終了(&Z)"), SpinEdit_LastPage), 1, 2);
    g->addWidget(SpinEdit_LastPage, 1, 3);
  }

  // Columns.
  GroupBox_Column = new QGroupBox(QStringLiteral("段組(&D)"), this);
  RadioButton_Column1 = new QRadioButton(QStringLiteral("なし"), GroupBox_Column);
  RadioButton_Column2 = new QRadioButton(QStringLiteral("2段"), GroupBox_Column);
  RadioButton_Column3 = new QRadioButton(QStringLiteral("3段"), GroupBox_Column);
  RadioButton_Column1->setObjectName(QStringLiteral("RadioButton_Column1"));
  RadioButton_Column2->setObjectName(QStringLiteral("RadioButton_Column2"));
  RadioButton_Column3->setObjectName(QStringLiteral("RadioButton_Column3"));
  SpinEdit_ColumnSpace = Spin(GroupBox_Column, "SpinEdit_ColumnSpace", 0, 100);
  // This starting value is replaced by ReadOptions in the constructor.
  SpinEdit_ColumnSpace->setValue(10);
  {
    auto* g = new QGridLayout(GroupBox_Column);
    g->addWidget(RadioButton_Column1, 0, 0);
    g->addWidget(RadioButton_Column2, 0, 1);
    g->addWidget(RadioButton_Column3, 0, 2);
    g->addWidget(Buddy(QStringLiteral("間隔(ミリ)(&M):"), SpinEdit_ColumnSpace), 1, 0, 1, 2);
    g->addWidget(SpinEdit_ColumnSpace, 1, 2);
  }

  // Margins.
  GroupBox_Margin = new QGroupBox(QStringLiteral("余白(ミリ)"), this);
  SpinEdit_MarginLeft = Spin(GroupBox_Margin, "SpinEdit_MarginLeft", 0, 100);
  SpinEdit_MarginRight = Spin(GroupBox_Margin, "SpinEdit_MarginRight", 0, 100);
  SpinEdit_MarginTop = Spin(GroupBox_Margin, "SpinEdit_MarginTop", 0, 100);
  SpinEdit_MarginBottom = Spin(GroupBox_Margin, "SpinEdit_MarginBottom", 0, 100);
  SpinEdit_MarginLine = Spin(GroupBox_Margin, "SpinEdit_MarginLine", 0, 100);
  {
    auto* g = new QGridLayout(GroupBox_Margin);
    g->addWidget(Buddy(QStringLiteral("左"), SpinEdit_MarginLeft), 0, 0);
    g->addWidget(SpinEdit_MarginLeft, 0, 1);
    g->addWidget(Buddy(QStringLiteral("右"), SpinEdit_MarginRight), 0, 2);
    g->addWidget(SpinEdit_MarginRight, 0, 3);
    g->addWidget(Buddy(QStringLiteral("上"), SpinEdit_MarginTop), 1, 0);
    g->addWidget(SpinEdit_MarginTop, 1, 1);
    g->addWidget(Buddy(QStringLiteral("下"), SpinEdit_MarginBottom), 1, 2);
    g->addWidget(SpinEdit_MarginBottom, 1, 3);
    g->addWidget(Buddy(QStringLiteral("行間"), SpinEdit_MarginLine), 2, 0);
    g->addWidget(SpinEdit_MarginLine, 2, 1);
  }

  // Header and footer.
  GroupBox_Header = new QGroupBox(QStringLiteral("ヘッダー/フッター"), this);
  ComboBox_HeaderAlign = AlignCombo(GroupBox_Header, "ComboBox_HeaderAlign");
  ComboBox_FooterAlign = AlignCombo(GroupBox_Header, "ComboBox_FooterAlign");
  Edit_Header = new QLineEdit(GroupBox_Header);
  Edit_Header->setObjectName(QStringLiteral("Edit_Header"));
  Edit_Footer = new QLineEdit(GroupBox_Header);
  Edit_Footer->setObjectName(QStringLiteral("Edit_Footer"));
  Button3 = new QPushButton(QStringLiteral("ヘッダー/フッターの書き方..."), GroupBox_Header);
  Button3->setObjectName(QStringLiteral("Button3"));
  {
    auto* g = new QGridLayout(GroupBox_Header);
    g->addWidget(Buddy(QStringLiteral("ヘッダー(&H)"), ComboBox_HeaderAlign), 0, 0);
    g->addWidget(ComboBox_HeaderAlign, 0, 1);
    g->addWidget(Buddy(QStringLiteral("フッター(&F)"), ComboBox_FooterAlign), 0, 2);
    g->addWidget(ComboBox_FooterAlign, 0, 3);
    g->addWidget(Buddy(QStringLiteral("ヘッダー編集(&C):"), Edit_Header), 1, 0);
    g->addWidget(Edit_Header, 1, 1, 1, 3);
    g->addWidget(Buddy(QStringLiteral("フッター編集(&E):"), Edit_Footer), 2, 0);
    g->addWidget(Edit_Footer, 2, 1, 1, 3);
    g->addWidget(Button3, 3, 0, 1, 4, Qt::AlignRight);
  }

  // The buttons.
  Button_Print = new QPushButton(QStringLiteral("印刷開始"), this);
  Button_Print->setObjectName(QStringLiteral("Button_Print"));
  Button_Print->setDefault(true);
  Button_Preview = new QPushButton(QStringLiteral("プレビュー..."), this);
  Button_Preview->setObjectName(QStringLiteral("Button_Preview"));
  CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

  auto* form = new QFormLayout;
  form->addRow(Buddy(QStringLiteral("フォント名(&N):"), ComboBox_Font), ComboBox_Font);
  form->addRow(Buddy(QStringLiteral("フォントサイズ(&S):"), ComboBox_FontSize), ComboBox_FontSize);
  form->addRow(Buddy(QStringLiteral("印刷スタイル(&Y):"), ComboBox_PrintMode), ComboBox_PrintMode);
  form->addRow(CheckBox_LineNumber);

  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(Label_PrinterInfo, 1);
  printerRow->addWidget(Button_Setup, 0, Qt::AlignTop);
  auto* middle = new QGridLayout;
  middle->addWidget(GroupBox_Range, 0, 0);
  middle->addWidget(GroupBox_Column, 0, 1);
  middle->addWidget(GroupBox_Margin, 1, 0);
  middle->addWidget(GroupBox_Header, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button_Print);
  buttons->addWidget(Button_Preview);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(printerRow);
  layout->addLayout(form);
  layout->addLayout(middle);
  layout->addLayout(buttons);

  // The start and end spin boxes are editable only while a page range is asked for.
  connect(CheckBox_PageLimit, &QCheckBox::toggled, this, [this](bool on) {
    SpinEdit_StartPage->setEnabled(on);
    SpinEdit_LastPage->setEnabled(on);
  });
  connect(Button_Setup, &QPushButton::clicked, this, &TPrintDialog::SetupPrinter);
  connect(Button3, &QPushButton::clicked, this, [this] {
    KelpMessageBox(this, HeaderHelpText(), AppTitle(), QMessageBox::Information, QMessageBox::Ok);
  });
  connect(Button_Print, &QPushButton::clicked, this, &TPrintDialog::Print);
  connect(Button_Preview, &QPushButton::clicked, this, &TPrintDialog::Preview);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  // What a new printer component holds, until ReadOptions.
  TPrintSettings defaults;
  defaults.FontName = FPrinter->Font().Name;
  ReadOptions(defaults);
  // The spin boxes are disabled directly because setChecked(false) on a box that is already
  // unchecked does not emit toggled.
  CheckBox_PageLimit->setChecked(false);
  SpinEdit_StartPage->setEnabled(false);
  SpinEdit_LastPage->setEnabled(false);
  UpdatePrinterInfo();
}

TPrintDialog::~TPrintDialog() = default;

void TPrintDialog::SetNotePad(TwNotePad* Value) { FPrinter->SetNotePad(Value); }

void TPrintDialog::SetFileName(const std::u16string& Value) { FPrinter->SetFileName(Value); }

void TPrintDialog::ReadOptions(const TPrintSettings& s) {
  // An empty saved face name falls back to the printer's current font.
  SelectFace(ComboBox_Font, s.FontName.empty() ? QString::fromStdU16String(FPrinter->Font().Name)
                                               : QString::fromStdU16String(s.FontName));
  ComboBox_FontSize->setEditText(QString::number(s.FontSize));
  const int size = ComboBox_FontSize->findText(QString::number(s.FontSize));
  // The edit text alone holds a size that is not in the list; a listed size also becomes the
  // current item.
  if (size >= 0) ComboBox_FontSize->setCurrentIndex(size);
  ComboBox_PrintMode->setCurrentIndex(std::clamp(s.PrintMode, 0, 2));
  CheckBox_LineNumber->setChecked(s.LineNumber);
  const int columns = std::clamp(s.ColumnCount, 1, 3);
  RadioButton_Column1->setChecked(columns == 1);
  RadioButton_Column2->setChecked(columns == 2);
  RadioButton_Column3->setChecked(columns == 3);
  SpinEdit_ColumnSpace->setValue(s.ColumnSpace);
  SpinEdit_MarginLeft->setValue(s.MarginLeft);
  SpinEdit_MarginTop->setValue(s.MarginTop);
  SpinEdit_MarginRight->setValue(s.MarginRight);
  SpinEdit_MarginBottom->setValue(s.MarginBottom);
  SpinEdit_MarginLine->setValue(s.MarginLine);
  Edit_Header->setText(QString::fromStdU16String(s.Header));
  Edit_Footer->setText(QString::fromStdU16String(s.Footer));
  ComboBox_HeaderAlign->setCurrentIndex(std::clamp(s.HeaderPos, 0, 3));
  ComboBox_FooterAlign->setCurrentIndex(std::clamp(s.FooterPos, 0, 3));
}

void TPrintDialog::WriteOptions(TPrintSettings& s) const {
  s.FontName = ComboBox_Font->currentText().toStdU16String();
  bool ok = false;
  const int size = ComboBox_FontSize->currentText().toInt(&ok);
  // Text that is not a positive integer leaves the size in `s` as it was.
  if (ok && size > 0) s.FontSize = size;
  s.PrintMode = ComboBox_PrintMode->currentIndex();
  s.LineNumber = CheckBox_LineNumber->isChecked();
  // With three exclusive radio buttons, three columns is checked first, then two, and one is the
  // fallback.
  s.ColumnCount = RadioButton_Column3->isChecked() ? 3 : RadioButton_Column2->isChecked() ? 2 : 1;
  s.ColumnSpace = SpinEdit_ColumnSpace->value();
  s.MarginLeft = SpinEdit_MarginLeft->value();
  s.MarginTop = SpinEdit_MarginTop->value();
  s.MarginRight = SpinEdit_MarginRight->value();
  s.MarginBottom = SpinEdit_MarginBottom->value();
  s.MarginLine = SpinEdit_MarginLine->value();
  s.Header = Edit_Header->text().toStdU16String();
  s.Footer = Edit_Footer->text().toStdU16String();
  s.HeaderPos = ComboBox_HeaderAlign->currentIndex();
  s.FooterPos = ComboBox_FooterAlign->currentIndex();
}

void TPrintDialog::ApplyToPrinter() {
  TPrintSettings s;
  WriteOptions(s);
  TNotePadPrinter& p = *FPrinter;
  // Starting from the printer's current font spec keeps its other fields; only the name and size
  // change.
  TFontSpec font = p.Font();
  font.Name = s.FontName;
  font.Size = s.FontSize;
  p.SetFont(font);
  // Clamping before the cast keeps the enum within the entries the combo box offers.
  p.SetPrintMode(static_cast<TStringsPrinterPrintMode>(std::clamp(s.PrintMode, 0, 2)));
  p.SetLineNumber(s.LineNumber);
  p.SetColumnCount(s.ColumnCount);
  p.SetColumnSpace(s.ColumnSpace);
  p.SetMarginLeft(s.MarginLeft);
  p.SetMarginTop(s.MarginTop);
  p.SetMarginRight(s.MarginRight);
  p.SetMarginBottom(s.MarginBottom);
  p.SetMarginLine(s.MarginLine);
  p.SetHeader(s.Header);
  p.SetFooter(s.Footer);
  p.SetHeaderAlign(static_cast<TStringsPrinterHeaderAlign>(std::clamp(s.HeaderPos, 0, 3)));
  p.SetFooterAlign(static_cast<TStringsPrinterHeaderAlign>(std::clamp(s.FooterPos, 0, 3)));
  // The range is read from the widgets here and never stored in TPrintSettings, so it does not
  // outlast the dialog.
  p.SetRangeOption(CheckBox_PageLimit->isChecked() ? roLimited : roWhole);
  p.SetStartPage(SpinEdit_StartPage->value());
  p.SetLastPage(SpinEdit_LastPage->value());
}

void TPrintDialog::UpdatePrinterInfo() {
  TStringsPrinterInfo& info = FPrinter->PrinterInfo();
  // The printer name goes on the first line, and the paper name with an orientation suffix on the
  // second.
  Label_PrinterInfo->setText(QString::fromStdU16String(info.PrinterName()) + QLatin1Char('\n') +
                             QString::fromStdU16String(info.PaperName()) +
                             (info.Landscape() ? QStringLiteral(" 横") : QStringLiteral(" 縦")));
}

void TPrintDialog::SetupPrinter() {
  QPrinter* printer = FPrinter->Printer();
  if (printer) {
    QPrintDialog dialog(printer, this);
    // Selection, page range and current page are switched off, since the page range is chosen in
    // this dialog. Whether the setup dialog is accepted or not, the printer line is refreshed.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.exec();
  }
  UpdatePrinterInfo();
}

bool TPrintDialog::EnsureOutputFile() {
  QPrinter* printer = FPrinter->Printer();
  // A name is asked for only when the printer writes PDF and has no output file yet. In every
  // other case printing goes ahead.
  if (!printer || printer->outputFormat() != QPrinter::PdfFormat || !printer->outputFileName().isEmpty())
    return true;
  // Printing to a file: the document's name with ".pdf", beside it.
  const QString path = QString::fromStdU16String(FPrinter->FileName());
  const QFileInfo fi(path);
  // Example: the file "/docs/memo.txt" gives "/docs/memo.pdf". A document without a file name
  // gives the fixed base name in the home folder. completeBaseName drops only the last suffix, so
  // "a.b.txt" gives "a.b".
  const QString folder = path.isEmpty() ? QDir::homePath() : fi.absolutePath();
  const QString base = path.isEmpty() ? QStringLiteral("無題") : fi.completeBaseName();
  printer->setOutputFileName(folder + QLatin1Char('/') + base + QStringLiteral(".pdf"));
  QPrintDialog dialog(printer, this);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  const bool accepted = dialog.exec() == QDialog::Accepted && !printer->outputFileName().isEmpty();
  // When the dialog is cancelled or the name is emptied, the name is cleared. The next Print then
  // asks again instead of writing to the proposed file.
  if (!accepted) printer->setOutputFileName(QString());
  UpdatePrinterInfo();
  return accepted;
}

void TPrintDialog::Print() {
  ApplyToPrinter();
  if (!EnsureOutputFile()) return;
  // A failure with an error text keeps the dialog open so the settings can be changed. A failure
  // with an empty error text falls through and closes the dialog as a success does.
  if (!FPrinter->PrintExecute() && !FPrinter->PrintError().isEmpty()) {
    KelpMessageBox(this, FPrinter->PrintError(), AppTitle(), QMessageBox::Warning, QMessageBox::Ok);
    return;
  }
  accept();
}

void TPrintDialog::Preview() {
  // The dialog stays open after the preview, so Print can follow with the same settings.
  ApplyToPrinter();
  FPrinter->PreviewExecute();
}

bool RunPrintDialog(QWidget* parent, TwNotePad* editor, const std::u16string& fileName,
                    TPrintSettings& settings) {
  TPrintDialog dialog(parent);
  dialog.SetNotePad(editor);
  dialog.SetFileName(fileName);
  dialog.ReadOptions(settings);
  // Print's accept is the only way to close with Accepted; CancelBtn rejects. After a cancel or a
  // preview alone, `settings` stays untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.WriteOptions(settings);
  return true;
}

bool RunPrintDialog(QWidget* parent, TwNotePad* editor, const std::u16string& fileName,
                    TKelpSettings& settings, TSettingsStore& store) {
  // The store saves only after an accepted dialog has updated settings.Print.
  if (!RunPrintDialog(parent, editor, fileName, settings.Print)) return false;
  store.SaveSettings(settings);
  return true;
}

}  // namespace kelp
