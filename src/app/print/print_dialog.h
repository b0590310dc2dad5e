#pragma once
// TPrintDialog ("印刷"): the settings of a print job (font, size, print
// mode, line numbers, page range, columns, margins, header and footer), the
// printer setup, printing and the preview.
//
// How the main window's print command uses it:
//
//   if (RunPrintDialog(this, MMGetActiveEditor(), documentPath, settings, store)) {
//     // settings.Print now holds the dialog's choices and the settings
//     // file was written (SaveSettings) ...
//   }
//   MMRestoreOption();  // in every case afterwards
//
// The remembered settings are those of section "PRINT" (TPrintSettings);
// the page range is not remembered.

#include <QDialog>
#include <memory>
#include <string>

#include "settings/settings_model.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kelp {

class TNotePadPrinter;
class TSettingsStore;
class TwNotePad;

class TPrintDialog : public QDialog {
  Q_OBJECT
 public:
  // Prints on `printer`, or on the process's printer when null.
  explicit TPrintDialog(QWidget* parent = nullptr, QPrinter* printer = nullptr);
  ~TPrintDialog() override;

  void SetNotePad(TwNotePad* Value);
  void SetFileName(const std::u16string& Value);
  // The remembered settings into the controls, and back.
  void ReadOptions(const TPrintSettings& s);
  void WriteOptions(TPrintSettings& s) const;
  // The controls into the printer component (done before printing and
  // previewing).
  void ApplyToPrinter();
  // Shows the printer and its paper again.
  void UpdatePrinterInfo();

  TNotePadPrinter& Printer() { return *FPrinter; }

  // The message of "ヘッダー/フッターの書き方...".
  static QString HeaderHelpText();

  QLabel* Label_PrinterInfo;
  QPushButton* Button_Setup;
  QComboBox* ComboBox_Font;
  QComboBox* ComboBox_FontSize;
  QComboBox* ComboBox_PrintMode;
  QCheckBox* CheckBox_LineNumber;
  QGroupBox* GroupBox_Range;
  QCheckBox* CheckBox_PageLimit;
  QSpinBox* SpinEdit_StartPage;
  QSpinBox* SpinEdit_LastPage;
  QGroupBox* GroupBox_Column;
  QRadioButton* RadioButton_Column1;
  QRadioButton* RadioButton_Column2;
  QRadioButton* RadioButton_Column3;
  QSpinBox* SpinEdit_ColumnSpace;
  QGroupBox* GroupBox_Margin;
  QSpinBox* SpinEdit_MarginLeft;
  QSpinBox* SpinEdit_MarginRight;
  QSpinBox* SpinEdit_MarginTop;
  QSpinBox* SpinEdit_MarginBottom;
  QSpinBox* SpinEdit_MarginLine;
  QGroupBox* GroupBox_Header;
  QComboBox* ComboBox_HeaderAlign;
  QComboBox* ComboBox_FooterAlign;
  QLineEdit* Edit_Header;
  QLineEdit* Edit_Footer;
  QPushButton* Button3;
  QPushButton* Button_Print;
  QPushButton* Button_Preview;
  QPushButton* CancelBtn;

 private:
  void SetupPrinter();
  void Print();
  void Preview();
  // A PDF printer without a file asks for one first; false when the user
  // gave none.
  bool EnsureOutputFile();

  std::unique_ptr<TNotePadPrinter> FPrinter;
};

// The print command: the dialog for `editor` with `fileName` as the printed
// path, the remembered settings from `settings`. On OK the dialog's settings
// are stored into `settings` and, with a store, the settings file is
// written; answers whether the dialog closed with OK. The caller re-applies
// the view options to every editor afterwards (MMRestoreOption).
bool RunPrintDialog(QWidget* parent, TwNotePad* editor, const std::u16string& fileName,
                    TPrintSettings& settings);
bool RunPrintDialog(QWidget* parent, TwNotePad* editor, const std::u16string& fileName,
                    TKelpSettings& settings, TSettingsStore& store);

}  // namespace kelp
