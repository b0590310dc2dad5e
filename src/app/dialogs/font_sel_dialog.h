#pragma once
// TFontSelDialog, "フォント変更": the face and pixel height of the editor font.
// The face list offers fixed-pitch Japanese faces unless the two check boxes
// (process-wide, off at start, never saved) widen it; the current face is
// always first. Rows show a sample in their own face, grey for variable pitch.
//
// Use: SetOptions(font), exec(), and on OK read Options(): the face and the
// height in pixels (8 ... 100).

#include <QDialog>
#include <QFont>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QScrollArea;

namespace kelp {

class TFontSelDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMinHeight = 8;
  static constexpr int kMaxHeight = 100;
  static constexpr int kSizeRowCount = kMaxHeight - kMinHeight + 1;

  explicit TFontSelDialog(QWidget* parent = nullptr);

  // The preview's font: its face and its height in pixels.
  QFont Options() const;
  // Takes the face and |height| (pixel size, or the realised one for a font
  // given in points), limited to 8 ... 100 pixels.
  void SetOptions(const QFont& font);
  int PreviewHeight() const { return FHeight; }
  QString PreviewName() const { return FName; }

  // The point size size row `row` shows: (row + 8) pixels at 96 dots per inch,
  // to the half point, halves rounded to the even neighbour.
  static QString PointText(int row);
  // The process-wide filter flags.
  static bool ShowForeignFaces();
  static bool ShowVariableFaces();

  QListWidget* ListBox_FontName;
  QListWidget* ListBox_FontSize;
  QScrollArea* ScrollBox_Preview;
  QLabel* Label1;
  QCheckBox* CheckBox_Forreign1;
  QCheckBox* CheckBox_Variable1;
  QDialogButtonBox* Buttons;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillFaceList();
  void SelectPreview();
  void UpdatePreview();

  QString FName;
  int FHeight = 16;
};

}  // namespace kelp
