#pragma once
// TOptionDialog, "Kelp[けるぷ]の設定": the view options that no single command
// sets, in three collapsible sections that act as an accordion (the section
// opened last is opened again at the next showing in the same run), and the
// path of the background picture.
//
// Use: SetOptions and SetBitmapPath, exec(), and on OK read Options() and
// BitmapPath(). The font, the background picture reference and the inverted
// drawing pass through unchanged; the token colours and styles are edited in
// the working copy by the token list.

#include <QDialog>
#include <QImage>

#include "app/dialogs/choosers.h"
#include "view/notepad_options.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kelp {

class TColorButton;
class TTKCollapsePanel;
class TTokenList;

// The percentage of the basic background colour shown for a picture opacity
// (0 ... 255), and the opacity of a percentage (0 ... 100); halves round to
// the even neighbour.
int64_t BlendPercentOfAlpha(int64_t alphaBlend);
int64_t AlphaOfBlendPercent(int64_t percent);

class TOptionDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TOptionDialog(QWidget* parent = nullptr);
  ~TOptionDialog() override;

  // Writing copies the options into the working copy and sets every control;
  // reading gives the working copy with the controls' fields.
  TNotePadOptions Options() const;
  void SetOptions(const TNotePadOptions& value);
  // The background picture; writing loads it into the preview.
  QString BitmapPath() const { return FBitmapPath; }
  void SetBitmapPath(const QString& value);
  const QImage& Graphic() const { return FGraphic; }

  void SetColorChooser(TColorChooser chooser) { FChooseColor = std::move(chooser); }
  void SetPictureChooser(TPictureChooser chooser) { FChoosePicture = std::move(chooser); }

  // The number (2, 3 or 5) of the section opened last in this run; 0 before
  // any was opened.
  static int LastOpenedSection();

  TTKCollapsePanel *Collapse2, *Collapse3, *Collapse5;
  // Colourful 1: text, background, picture.
  TColorButton *DefFGSpeedButton1, *DefBGSpeedButton1;
  QCheckBox* SJIS_CheckBox1;
  TColorButton* SJISSpeedButton1;
  QGroupBox* GroupBox_Token;
  TTokenList* ListBox_Token1;
  QCheckBox* TokenFG_CheckBox1;
  TColorButton* TokenFGSpeedButton1;
  QCheckBox *TokenBold_CheckBox1, *TokenItalyCheckBox1, *TokenUL_CheckBox1;
  QLabel* Panel_Image;  // captioned "壁紙なし"
  QLabel* Image1;
  QPushButton *Button_BMP, *Button_BMPClear;
  QSpinBox* SpinEdit_AlphaBlend;
  // Colourful 2: line numbers, ruler, marks.
  QCheckBox* Ruler_CheckBox1;
  TColorButton* RulerSpeedButton1;
  QCheckBox* LeftBar_CheckBox1;
  TColorButton* LeftBarSpeedButton1;
  QCheckBox* CountWrap_CheckBox1;
  TColorButton* MarkSpeedButton1;
  QCheckBox* UL_CheckBox1;
  TColorButton* ULSpeedButton1;
  QCheckBox *Han_CheckBox1, *Zen_CheckBox1, *Tab_CheckBox1, *Ret_CheckBox1, *EOF_CheckBox1, *Wrap_CheckBox1,
      *Right_CheckBox1;
  TColorButton *HanSpeedButton1, *ZenSpeedButton1, *TabSpeedButton1, *RetSpeedButton1, *EOFSpeedButton1,
      *WrapSpeedButton1, *RightSpeedButton1;
  QCheckBox* RulerEnabled_CheckBox1;
  // Others.
  QSpinBox* SpinEdit_MarginLine;
  QComboBox* TabCount_ComboBox1;
  QCheckBox *AutoIndent_CheckBox1, *KeepCol_CheckBox1;
  QDialogButtonBox* Buttons;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildColorful1();
  QWidget* BuildColorful2();
  QWidget* BuildOthers();
  TColorButton* NewColorButton(const char* name);
  QCheckBox* NewCheckBox(const QString& caption, const char* name);
  void ConnectPlainButton(TColorButton* button);
  bool ChooseInto(TColorButton* button);
  void SectionCollapseBefore(TTKCollapsePanel* sender, bool collapse);

  void SelectTokenRow(int row);
  void TokenColorChecked(bool checked);
  void TokenColorButtonClicked();
  void TokenStyleClicked(TFontStyles bit, bool checked);
  void RepaintTokens();
  void ShowPicture();

  TNotePadOptions FWork;
  QString FBitmapPath;
  QImage FGraphic;
  TColorChooser FChooseColor;
  TPictureChooser FChoosePicture;
};

}  // namespace kelp
