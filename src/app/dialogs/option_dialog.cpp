/*
 * Shows the editor's view options in three collapsible sections and keeps a working copy, FWork,
 * between the caller and the controls. SetOptions copies the options into FWork and sets every
 * control; Options starts from FWork and overwrites only the fields the controls hold, so fields
 * without a control pass through. The token list draws straight from FWork, and the token check
 * boxes and colour button write back into it, so those edits live only in FWork. Colour and
 * picture choices go through replaceable chooser functions, and the section opened last is kept in
 * a file-scope variable for the next showing.
 */
#include "app/dialogs/option_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs/collapse_panel.h"
#include "app/dialogs/color_button.h"
#include "app/dialogs/picture_file.h"
#include "app/dialogs/token_list.h"

namespace kelp {

namespace {

// The section opened last, for the life of the process.
int gLastSection = 0;

// num / den rounded to the nearest integer, halves to the even neighbour.
int64_t RoundHalfEven(int64_t num, int64_t den) {
  // Callers clamp num to 0 or more and pass a positive den, so q and the remainder are never
  // negative.
  int64_t q = num / den;
  const int64_t twice = 2 * (num % den);
  // Rounds up when the remainder is over half, or exactly half with an odd q: 7/2 gives q 3, twice
  // 2 equals den, q odd, so 4; 5/2 stays 2.
  if (twice > den || (twice == den && (q & 1) != 0)) ++q;
  return q;
}

// The label's mnemonic moves focus to the buddy; the caller's layout takes the label over.
QLabel* Buddy(const QString& text, QWidget* buddy) {
  auto* l = new QLabel(text);
  l->setBuddy(buddy);
  return l;
}

// A check box with its colour button at the right.
QHBoxLayout* Row(QWidget* left, QWidget* right) {
  auto* h = new QHBoxLayout;
  h->addWidget(left, 1);
  h->addWidget(right);
  return h;
}

}  // namespace

// Alpha 255 gives 100 - 100 = 0 percent; alpha 0 gives 100; alpha 191 gives 19100/255, about 74.9,
// rounded to 75, so 25 percent.
int64_t BlendPercentOfAlpha(int64_t alphaBlend) {
  return 100 - RoundHalfEven(std::clamp<int64_t>(alphaBlend, 0, 255) * 100, 255);
}

// 25 percent gives 6375/100 = 63.75, rounded to 64, so alpha 191; 50 percent gives 127.5, a half
// with odd 127, rounded to 128, so alpha 127.
int64_t AlphaOfBlendPercent(int64_t percent) {
  return 255 - RoundHalfEven(std::clamp<int64_t>(percent, 0, 100) * 255, 100);
}

// The value is shared by every dialog in the process, not kept per instance.
int TOptionDialog::LastOpenedSection() { return gLastSection; }

// The default choosers show real dialogs; SetColorChooser and SetPictureChooser replace them.
TOptionDialog::TOptionDialog(QWidget* parent)
    : QDialog(parent), FChooseColor(ChooseColorWithDialog), FChoosePicture(ChoosePictureWithDialog) {
  setObjectName(QStringLiteral("OptionDialog"));
  setWindowTitle(QStringLiteral("Kelp[けるぷ]の設定"));

  Collapse2 = new TTKCollapsePanel(QStringLiteral("カラフル1(文字色・背景色・壁紙)"));
  Collapse2->setObjectName(QStringLiteral("Collapse2"));
  Collapse3 = new TTKCollapsePanel(QStringLiteral("カラフル2(行番号・ルーラー・特殊文字)"));
  Collapse3->setObjectName(QStringLiteral("Collapse3"));
  Collapse5 =
      new TTKCollapsePanel(QStringLiteral("その他(行間・タブ幅・オートインデント・カーソル上下移動)"));
  Collapse5->setObjectName(QStringLiteral("Collapse5"));

  // Each section pairs its panel with the builder of its body and a minimum open height in pixels.
  const struct {
    TTKCollapsePanel* panel;
    QWidget* (TOptionDialog::*build)();
    int height;
  } sections[] = {{Collapse2, &TOptionDialog::BuildColorful1, 268},
                  {Collapse3, &TOptionDialog::BuildColorful2, 258},
                  {Collapse5, &TOptionDialog::BuildOthers, 168}};
  auto* column = new QWidget;
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(0, 0, 0, 0);
  columnLayout->setSpacing(2);
  for (const auto& s : sections) {
    // The builders create the member controls, so they must run before SetSource and SetOptions at
    // the end of the constructor.
    QWidget* content = (this->*s.build)();
    auto* bodyLayout = new QVBoxLayout(s.panel->Body());
    bodyLayout->setContentsMargins(8, 4, 8, 4);
    bodyLayout->addWidget(content);
    // The open height fits the body when the toolkit's fonts need more room.
    s.panel->SetExpandHeight(
        std::max(s.height, TTKCollapsePanel::kHeaderHeight + s.panel->Body()->sizeHint().height()));
    // Each panel reports before it opens or closes, which lets SectionCollapseBefore close the
    // other two.
    connect(s.panel, &TTKCollapsePanel::CollapseBefore, this, &TOptionDialog::SectionCollapseBefore);
    columnLayout->addWidget(s.panel);
  }
  // The stretch keeps the panels at the top when all are collapsed.
  columnLayout->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setWidget(column);
  // The column follows the scroll area's width and scrolls only vertically.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll, 1);
  layout->addWidget(Buttons);
  // Width is the column's hint plus 40, or 560 if that is wider.
  resize(std::max(column->sizeHint().width() + 40, 560), 560);

  // The list draws from FWork, whose address stays fixed for the dialog's life because SetOptions
  // assigns into it; the lambdas read the basic colour buttons at draw time, so changes there show
  // after a repaint.
  ListBox_Token1->SetSource(
      &FWork, [this] { return DefFGSpeedButton1->Color(); }, [this] { return DefBGSpeedButton1->Color(); });
  // Fills every control from the default options before the caller sets its own.
  SetOptions(FWork);
  // FGraphic is still null here, so this hides the preview.
  ShowPicture();
}

TOptionDialog::~TOptionDialog() = default;

TColorButton* TOptionDialog::NewColorButton(const char* name) {
  auto* b = new TColorButton;
  b->setObjectName(QLatin1String(name));
  // A fixed size lines up every colour button at the right of its row.
  b->setFixedSize(48, 22);
  return b;
}

QCheckBox* TOptionDialog::NewCheckBox(const QString& caption, const char* name) {
  auto* c = new QCheckBox(caption);
  c->setObjectName(QLatin1String(name));
  return c;
}

QWidget* TOptionDialog::BuildColorful1() {
  auto* w = new QWidget;
  DefFGSpeedButton1 = NewColorButton("DefFGSpeedButton1");
  DefBGSpeedButton1 = NewColorButton("DefBGSpeedButton1");
  SJIS_CheckBox1 =
      NewCheckBox(QStringLiteral("指定文字コードで保存できない文字は背景色を変える(&W)"), "SJIS_CheckBox1");
  SJISSpeedButton1 = NewColorButton("SJISSpeedButton1");

  GroupBox_Token = new QGroupBox(QStringLiteral("文字種別(&T)"));
  ListBox_Token1 = new TTokenList;
  ListBox_Token1->setObjectName(QStringLiteral("ListBox_Token1"));
  // Exactly seven rows tall, plus the frame at top and bottom.
  ListBox_Token1->setFixedHeight(TTokenList::kRowHeight * 7 + 2 * ListBox_Token1->frameWidth());
  TokenFG_CheckBox1 = NewCheckBox(QStringLiteral("カラー(&C)"), "TokenFG_CheckBox1");
  TokenFGSpeedButton1 = NewColorButton("TokenFGSpeedButton1");
  TokenBold_CheckBox1 = NewCheckBox(QStringLiteral("太字(&B)"), "TokenBold_CheckBox1");
  TokenItalyCheckBox1 = NewCheckBox(QStringLiteral("斜体(&I)"), "TokenItalyCheckBox1");
  TokenUL_CheckBox1 = NewCheckBox(QStringLiteral("下線(&U)"), "TokenUL_CheckBox1");
  {
    auto* g = new QGridLayout(GroupBox_Token);
    g->addWidget(ListBox_Token1, 0, 0, 4, 1);
    g->addLayout(Row(TokenFG_CheckBox1, TokenFGSpeedButton1), 0, 1);
    g->addWidget(TokenBold_CheckBox1, 1, 1);
    g->addWidget(TokenItalyCheckBox1, 2, 1);
    g->addWidget(TokenUL_CheckBox1, 3, 1);
    g->setColumnStretch(0, 1);
  }
  ListBox_Token1->setMinimumWidth(150);

  Panel_Image = new QLabel(QStringLiteral("壁紙なし"));
  Panel_Image->setObjectName(QStringLiteral("Panel_Image"));
  Panel_Image->setAlignment(Qt::AlignCenter);
  Panel_Image->setFrameShape(QFrame::StyledPanel);
  Panel_Image->setFixedSize(128, 80);
  // Image1 is a child of Panel_Image, inset by 2 pixels and filling its background, so a shown
  // picture hides the "壁紙なし" caption and a hidden one lets it show.
  Image1 = new QLabel(Panel_Image);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setAutoFillBackground(true);
  Image1->setGeometry(Panel_Image->rect().adjusted(2, 2, -2, -2));
  Button_BMP = new QPushButton(QStringLiteral("壁紙を選ぶ(&P)..."));
  Button_BMP->setObjectName(QStringLiteral("Button_BMP"));
  Button_BMPClear = new QPushButton(QStringLiteral("壁紙なし(&R)"));
  Button_BMPClear->setObjectName(QStringLiteral("Button_BMPClear"));
  SpinEdit_AlphaBlend = new QSpinBox;
  SpinEdit_AlphaBlend->setObjectName(QStringLiteral("SpinEdit_AlphaBlend"));
  // The spin box works in percent; Options turns it back into an opacity through
  // AlphaOfBlendPercent.
  SpinEdit_AlphaBlend->setRange(0, 100);
  SpinEdit_AlphaBlend->setSingleStep(5);

  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  auto* basics = new QHBoxLayout;
  basics->addWidget(Buddy(QStringLiteral("基本文字色(&L):"), DefFGSpeedButton1));
  basics->addWidget(DefFGSpeedButton1);
  basics->addSpacing(16);
  basics->addWidget(Buddy(QStringLiteral("基本背景色(&G):"), DefBGSpeedButton1));
  basics->addWidget(DefBGSpeedButton1);
  basics->addStretch(1);
  v->addLayout(basics);
  v->addLayout(Row(SJIS_CheckBox1, SJISSpeedButton1));
  v->addWidget(GroupBox_Token);
  auto* picture = new QHBoxLayout;
  picture->addWidget(Panel_Image);
  auto* pictureButtons = new QVBoxLayout;
  pictureButtons->addWidget(Button_BMP);
  pictureButtons->addWidget(Button_BMPClear);
  pictureButtons->addStretch(1);
  picture->addLayout(pictureButtons);
  picture->addStretch(1);
  v->addLayout(picture);
  auto* alpha = new QHBoxLayout;
  alpha->addWidget(Buddy(QStringLiteral("壁紙に基本背景色をブレンドする割合(&A):"), SpinEdit_AlphaBlend));
  alpha->addWidget(SpinEdit_AlphaBlend);
  alpha->addWidget(new QLabel(QStringLiteral("％(0-100)")));
  alpha->addStretch(1);
  v->addLayout(alpha);

  // The basic colours also repaint the token list, which is drawn in them.
  ConnectPlainButton(DefFGSpeedButton1);
  ConnectPlainButton(DefBGSpeedButton1);
  // A chosen colour ticks the box unless it is clNone; a cancelled chooser leaves the box as it
  // was.
  connect(SJISSpeedButton1, &QPushButton::clicked, this, [this] {
    if (ChooseInto(SJISSpeedButton1)) SJIS_CheckBox1->setChecked(SJISSpeedButton1->Color() != clNone);
  });
  // Ticking starts from the basic background colour; unticking stores clNone, which is how Options
  // reports the feature off.
  connect(SJIS_CheckBox1, &QCheckBox::clicked, this,
          [this](bool on) { SJISSpeedButton1->SetColor(on ? DefBGSpeedButton1->Color() : clNone); });
  // Moving to a row loads that row's colour and styles into the controls beside the list.
  connect(ListBox_Token1, &QListWidget::currentRowChanged, this, &TOptionDialog::SelectTokenRow);
  connect(TokenFG_CheckBox1, &QCheckBox::clicked, this, &TOptionDialog::TokenColorChecked);
  connect(TokenFGSpeedButton1, &QPushButton::clicked, this, &TOptionDialog::TokenColorButtonClicked);
  connect(TokenBold_CheckBox1, &QCheckBox::clicked, this, [this](bool on) { TokenStyleClicked(fsBold, on); });
  connect(TokenItalyCheckBox1, &QCheckBox::clicked, this,
          [this](bool on) { TokenStyleClicked(fsItalic, on); });
  connect(TokenUL_CheckBox1, &QCheckBox::clicked, this,
          [this](bool on) { TokenStyleClicked(fsUnderline, on); });
  connect(Button_BMP, &QPushButton::clicked, this, [this] {
    // The chooser starts at the current path only when it names an existing file; an empty result
    // keeps the picture.
    const QString start = QFileInfo(FBitmapPath).isFile() ? FBitmapPath : QString();
    const QString chosen = FChoosePicture(this, start);
    if (!chosen.isEmpty()) SetBitmapPath(chosen);
  });
  // An empty path gives a null image and hides the preview.
  connect(Button_BMPClear, &QPushButton::clicked, this, [this] { SetBitmapPath(QString()); });
  return w;
}

QWidget* TOptionDialog::BuildColorful2() {
  auto* w = new QWidget;
  Ruler_CheckBox1 =
      NewCheckBox(QStringLiteral("ルーラー(ウィンドウ上部の目盛)を表示する(&P)"), "Ruler_CheckBox1");
  RulerSpeedButton1 = NewColorButton("RulerSpeedButton1");
  LeftBar_CheckBox1 = NewCheckBox(QStringLiteral("行番号を表示する(&L)"), "LeftBar_CheckBox1");
  LeftBarSpeedButton1 = NewColorButton("LeftBarSpeedButton1");
  CountWrap_CheckBox1 =
      NewCheckBox(QStringLiteral("折り返しても一行として数える(&C)"), "CountWrap_CheckBox1");
  MarkSpeedButton1 = NewColorButton("MarkSpeedButton1");
  UL_CheckBox1 =
      NewCheckBox(QStringLiteral("キャレット（文字入力）行にアンダーラインをつける(&U)"), "UL_CheckBox1");
  ULSpeedButton1 = NewColorButton("ULSpeedButton1");
  Han_CheckBox1 = NewCheckBox(QStringLiteral("半角スペースをマークで表示する(&H)"), "Han_CheckBox1");
  HanSpeedButton1 = NewColorButton("HanSpeedButton1");
  Zen_CheckBox1 = NewCheckBox(QStringLiteral("全角スペースをマークで表示する(&Z)"), "Zen_CheckBox1");
  ZenSpeedButton1 = NewColorButton("ZenSpeedButton1");
  Tab_CheckBox1 = NewCheckBox(QStringLiteral("タブ記号をマークで表示する(&Z)"), "Tab_CheckBox1");
  TabSpeedButton1 = NewColorButton("TabSpeedButton1");
  Ret_CheckBox1 = NewCheckBox(QStringLiteral("改行をマークで表示する(&T)"), "Ret_CheckBox1");
  RetSpeedButton1 = NewColorButton("RetSpeedButton1");
  EOF_CheckBox1 = NewCheckBox(QStringLiteral("ファイル終末に[EOF]を表示する(&E)"), "EOF_CheckBox1");
  EOFSpeedButton1 = NewColorButton("EOFSpeedButton1");
  Wrap_CheckBox1 = NewCheckBox(QStringLiteral("折り返しをマークで表示する(&W)"), "Wrap_CheckBox1");
  WrapSpeedButton1 = NewColorButton("WrapSpeedButton1");
  Right_CheckBox1 = NewCheckBox(QStringLiteral("折り返し基準位置に垂直線を表示する(&V)"), "Right_CheckBox1");
  RightSpeedButton1 = NewColorButton("RightSpeedButton1");
  RulerEnabled_CheckBox1 =
      NewCheckBox(QStringLiteral("マウスでルーラーをつかんで文字数を指定する(&D)"), "RulerEnabled_CheckBox1");

  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  v->addLayout(Row(Ruler_CheckBox1, RulerSpeedButton1));
  v->addLayout(Row(LeftBar_CheckBox1, LeftBarSpeedButton1));
  v->addWidget(CountWrap_CheckBox1);
  auto* mark = new QLabel(QStringLiteral("しおり（行番号エリア背景色）(&M)"));
  mark->setBuddy(MarkSpeedButton1);
  v->addLayout(Row(mark, MarkSpeedButton1));
  v->addLayout(Row(UL_CheckBox1, ULSpeedButton1));
  v->addLayout(Row(Han_CheckBox1, HanSpeedButton1));
  v->addLayout(Row(Zen_CheckBox1, ZenSpeedButton1));
  v->addLayout(Row(Tab_CheckBox1, TabSpeedButton1));
  v->addLayout(Row(Ret_CheckBox1, RetSpeedButton1));
  v->addLayout(Row(EOF_CheckBox1, EOFSpeedButton1));
  v->addLayout(Row(Wrap_CheckBox1, WrapSpeedButton1));
  v->addLayout(Row(Right_CheckBox1, RightSpeedButton1));
  v->addWidget(RulerEnabled_CheckBox1);

  for (TColorButton* b :
       {RulerSpeedButton1, LeftBarSpeedButton1, MarkSpeedButton1, HanSpeedButton1, ZenSpeedButton1,
        TabSpeedButton1, RetSpeedButton1, EOFSpeedButton1, WrapSpeedButton1, RightSpeedButton1})
    ConnectPlainButton(b);
  // Same pattern as the SJIS pair, but ticking starts from the basic text colour.
  connect(ULSpeedButton1, &QPushButton::clicked, this, [this] {
    if (ChooseInto(ULSpeedButton1)) UL_CheckBox1->setChecked(ULSpeedButton1->Color() != clNone);
  });
  connect(UL_CheckBox1, &QCheckBox::clicked, this,
          [this](bool on) { ULSpeedButton1->SetColor(on ? DefFGSpeedButton1->Color() : clNone); });
  return w;
}

QWidget* TOptionDialog::BuildOthers() {
  auto* w = new QWidget;
  SpinEdit_MarginLine = new QSpinBox;
  SpinEdit_MarginLine->setObjectName(QStringLiteral("SpinEdit_MarginLine"));
  SpinEdit_MarginLine->setRange(0, 16);
  // Changed by the arrows only.
  if (auto* edit = SpinEdit_MarginLine->findChild<QLineEdit*>()) edit->setReadOnly(true);
  TabCount_ComboBox1 = new QComboBox;
  TabCount_ComboBox1->setObjectName(QStringLiteral("TabCount_ComboBox1"));
  // The order 2, 4, 6, 8 matches the index mapping in SetOptions.
  TabCount_ComboBox1->addItems(
      {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("8")});
  AutoIndent_CheckBox1 = NewCheckBox(QStringLiteral("オートインデント(&A)"), "AutoIndent_CheckBox1");
  KeepCol_CheckBox1 = NewCheckBox(QStringLiteral("上下に移動するとき、左右座標位置を記憶＆復帰する(&K)"),
                                  "KeepCol_CheckBox1");
  auto* g = new QGridLayout(w);
  g->setContentsMargins(0, 0, 0, 0);
  g->addWidget(Buddy(QStringLiteral("行間(&M):"), SpinEdit_MarginLine), 0, 0);
  g->addWidget(SpinEdit_MarginLine, 0, 1);
  g->addWidget(Buddy(QStringLiteral("タブ文字数(&T):"), TabCount_ComboBox1), 1, 0);
  g->addWidget(TabCount_ComboBox1, 1, 1);
  g->addWidget(AutoIndent_CheckBox1, 2, 0, 1, 3);
  g->addWidget(KeepCol_CheckBox1, 3, 0, 1, 3);
  g->setColumnStretch(2, 1);
  return w;
}

void TOptionDialog::ConnectPlainButton(TColorButton* button) {
  // The button is captured so one helper serves every colour button that only picks a colour.
  connect(button, &QPushButton::clicked, this, [this, button] { ChooseInto(button); });
}

bool TOptionDialog::ChooseInto(TColorButton* button) {
  TColor c = button->Color();
  // The button's colour goes in as the starting value; the chooser writes its result into c and
  // returns true only when accepted. With no chooser set nothing is chosen.
  const bool chosen = FChooseColor && FChooseColor(this, c);
  if (chosen) button->SetColor(c);
  // Repaints even when cancelled, since the basic colours the token list uses may have changed.
  RepaintTokens();
  return chosen;
}

void TOptionDialog::RepaintTokens() { ListBox_Token1->viewport()->update(); }

// ---- options to and from the controls

void TOptionDialog::SetOptions(const TNotePadOptions& value) {
  // Copied first so the token list shows the new token colours and fields without a control reach
  // Options unchanged.
  FWork = value;
  const TNotePadOptions& o = FWork;
  DefFGSpeedButton1->SetColor(o.ColorFore);
  DefBGSpeedButton1->SetColor(o.ColorBack);
  SJISSpeedButton1->SetColor(o.ColorWideChar);
  // The check box only mirrors whether a colour is set.
  SJIS_CheckBox1->setChecked(o.ColorWideChar != clNone);
  SpinEdit_AlphaBlend->setValue(static_cast<int>(BlendPercentOfAlpha(o.AlphaBlend)));

  Ruler_CheckBox1->setChecked(o.ShowRuler);
  RulerSpeedButton1->SetColor(o.ColorRuler);
  LeftBar_CheckBox1->setChecked(o.ShowLeftBar);
  LeftBarSpeedButton1->SetColor(o.ColorLeftBar);
  // The box shows the inverse of LeftBarCountWrap; Options inverts it back.
  CountWrap_CheckBox1->setChecked(!o.LeftBarCountWrap);
  MarkSpeedButton1->SetColor(o.ColorMark);
  ULSpeedButton1->SetColor(o.ColorCaretLine);
  UL_CheckBox1->setChecked(o.ColorCaretLine != clNone);
  Han_CheckBox1->setChecked(o.ShowSBSpace);
  HanSpeedButton1->SetColor(o.ColorSBSpace);
  Zen_CheckBox1->setChecked(o.ShowDBSpace);
  ZenSpeedButton1->SetColor(o.ColorDBSpace);
  Tab_CheckBox1->setChecked(o.ShowTab);
  TabSpeedButton1->SetColor(o.ColorTab);
  Ret_CheckBox1->setChecked(o.ShowLineEnd);
  RetSpeedButton1->SetColor(o.ColorLineEnd);
  EOF_CheckBox1->setChecked(o.ShowEOF);
  EOFSpeedButton1->SetColor(o.ColorEOF);
  Wrap_CheckBox1->setChecked(o.ShowWrap);
  WrapSpeedButton1->SetColor(o.ColorWrap);
  Right_CheckBox1->setChecked(o.ShowWrapLine);
  RightSpeedButton1->SetColor(o.ColorWrapLine);
  RulerEnabled_CheckBox1->setChecked(o.RulerEnabled);

  // Clamped to the spin box's range of 0 to 16.
  SpinEdit_MarginLine->setValue(static_cast<int>(std::clamp<int64_t>(o.LineMargin, 0, 16)));
  const int64_t tab = o.TabCount;
  // Any width other than 2, 4 or 6 shows as 8; a stored 3 or 0 becomes 8 when Options reads it
  // back.
  TabCount_ComboBox1->setCurrentIndex(tab == 2 ? 0 : tab == 4 ? 1 : tab == 6 ? 2 : 3);
  // Only 1 counts as on; Options writes back 1 or 0, so any other value becomes 0.
  AutoIndent_CheckBox1->setChecked(o.AutoIndent == 1);
  KeepCol_CheckBox1->setChecked(o.KeepCol);

  {
    // Blocking keeps setCurrentRow from calling SelectTokenRow; the explicit call after runs it
    // once, also when row 0 was already current and no signal would fire.
    const QSignalBlocker quiet(ListBox_Token1);
    ListBox_Token1->setCurrentRow(0);
  }
  SelectTokenRow(0);
}

TNotePadOptions TOptionDialog::Options() const {
  TNotePadOptions o = FWork;
  o.ColorFore = DefFGSpeedButton1->Color();
  o.ColorBack = DefBGSpeedButton1->Color();
  o.ColorWideChar = SJISSpeedButton1->Color();
  // Round trip of the percentage: an opacity of 191 shows 25 and comes back as 191.
  o.AlphaBlend = AlphaOfBlendPercent(SpinEdit_AlphaBlend->value());

  o.ShowRuler = Ruler_CheckBox1->isChecked();
  o.ColorRuler = RulerSpeedButton1->Color();
  o.ShowLeftBar = LeftBar_CheckBox1->isChecked();
  o.ColorLeftBar = LeftBarSpeedButton1->Color();
  o.LeftBarCountWrap = !CountWrap_CheckBox1->isChecked();
  o.ColorMark = MarkSpeedButton1->Color();
  o.ColorCaretLine = ULSpeedButton1->Color();
  o.ShowSBSpace = Han_CheckBox1->isChecked();
  o.ColorSBSpace = HanSpeedButton1->Color();
  o.ShowDBSpace = Zen_CheckBox1->isChecked();
  o.ColorDBSpace = ZenSpeedButton1->Color();
  o.ShowTab = Tab_CheckBox1->isChecked();
  o.ColorTab = TabSpeedButton1->Color();
  o.ShowLineEnd = Ret_CheckBox1->isChecked();
  o.ColorLineEnd = RetSpeedButton1->Color();
  o.ShowEOF = EOF_CheckBox1->isChecked();
  o.ColorEOF = EOFSpeedButton1->Color();
  o.ShowWrap = Wrap_CheckBox1->isChecked();
  o.ColorWrap = WrapSpeedButton1->Color();
  o.ShowWrapLine = Right_CheckBox1->isChecked();
  o.ColorWrapLine = RightSpeedButton1->Color();
  o.RulerEnabled = RulerEnabled_CheckBox1->isChecked();

  o.LineMargin = SpinEdit_MarginLine->value();
  bool number = false;
  const int tab = TabCount_ComboBox1->currentText().toInt(&number);
  // Falls back to 8 if the text is not a number.
  o.TabCount = number ? tab : 8;
  o.AutoIndent = AutoIndent_CheckBox1->isChecked() ? 1 : 0;
  o.KeepCol = KeepCol_CheckBox1->isChecked();
  return o;
}

// ---- the token list

void TOptionDialog::SelectTokenRow(int row) {
  // Ignores -1, which means no current row, and rows past the list.
  if (row < 0 || row >= TTokenList::kRowCount) return;
  const TColor c = ListBox_Token1->RowColor(row);
  const TFontStyles s = ListBox_Token1->RowStyle(row);
  TokenFGSpeedButton1->SetColor(c);
  TokenFG_CheckBox1->setChecked(c != clNone);
  TokenBold_CheckBox1->setChecked((s & fsBold) != 0);
  TokenItalyCheckBox1->setChecked((s & fsItalic) != 0);
  TokenUL_CheckBox1->setChecked((s & fsUnderline) != 0);
}

void TOptionDialog::TokenColorChecked(bool checked) {
  const int row = ListBox_Token1->currentRow();
  if (row < 0) return;
  // c refers into FWork, so writing it changes the working copy the list draws from.
  TColor& c = FWork.ElementColor(TTokenList::ElementOfRow(row));
  if (checked) {
    // Ticking a row with no colour starts from the basic text colour and opens the chooser; if
    // that is cancelled the row keeps the starting colour and the box stays ticked.
    if (c == clNone) c = DefFGSpeedButton1->Color();
    TokenFGSpeedButton1->SetColor(c);
    RepaintTokens();
    TokenColorButtonClicked();
  } else {
    // Unticking clears the row's colour in FWork.
    c = clNone;
    TokenFGSpeedButton1->SetColor(clNone);
  }
  RepaintTokens();
}

void TOptionDialog::TokenColorButtonClicked() {
  const int row = ListBox_Token1->currentRow();
  if (row < 0) return;
  // Only an accepted choice is stored; the box is ticked because the row now has a colour.
  if (ChooseInto(TokenFGSpeedButton1)) {
    FWork.ElementColor(TTokenList::ElementOfRow(row)) = TokenFGSpeedButton1->Color();
    TokenFG_CheckBox1->setChecked(true);
  }
  RepaintTokens();
}

void TOptionDialog::TokenStyleClicked(TFontStyles bit, bool checked) {
  const int row = ListBox_Token1->currentRow();
  if (row < 0) return;
  TFontStyles& s = FWork.ElementStyle(TTokenList::ElementOfRow(row));
  // Sets or clears only the one bit: Bold plus Italic with Italic cleared leaves Bold.
  s = static_cast<TFontStyles>(checked ? (s | bit) : (s & ~bit));
  RepaintTokens();
}

// ---- the background picture

void TOptionDialog::SetBitmapPath(const QString& value) {
  // The path is kept as given; one that is not an existing file gives a null image, so the preview
  // hides.
  FBitmapPath = value;
  FGraphic = QFileInfo(value).isFile() ? LoadPictureFile(value) : QImage();
  ShowPicture();
}

void TOptionDialog::ShowPicture() {
  if (FGraphic.isNull()) {
    Image1->clear();
    Image1->hide();
    return;
  }
  // Larger pictures are scaled down to the preview keeping their aspect; smaller ones keep their
  // size.
  const QSize room = Image1->size();
  QImage shown = FGraphic;
  if (shown.width() > room.width() || shown.height() > room.height())
    shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  Image1->setPixmap(QPixmap::fromImage(shown));
  Image1->show();
}

// ---- the sections

void TOptionDialog::SectionCollapseBefore(TTKCollapsePanel* sender, bool collapse) {
  // Closing needs nothing; opening records the section and closes the others, so opening one
  // through its panel leaves it the only open section.
  if (collapse) return;
  // Any sender other than Collapse2 or Collapse3 is recorded as 5.
  gLastSection = sender == Collapse2 ? 2 : sender == Collapse3 ? 3 : 5;
  for (TTKCollapsePanel* p : {Collapse2, Collapse3, Collapse5})
    if (p != sender) p->SetCollapse(true);
}

void TOptionDialog::showEvent(QShowEvent* event) {
  const int last = gLastSection;
  // All sections close, then the remembered one reopens; with 0 all stay closed.
  for (TTKCollapsePanel* p : {Collapse2, Collapse3, Collapse5}) p->SetCollapse(true);
  if (last == 2) Collapse2->SetCollapse(false);
  if (last == 3) Collapse3->SetCollapse(false);
  if (last == 5) Collapse5->SetCollapse(false);
  QDialog::showEvent(event);
}

}  // namespace kelp
