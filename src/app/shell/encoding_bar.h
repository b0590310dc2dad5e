#pragma once
// TEncodingBar: the information bar over a document whose encoding the reader
// only guessed. It names the encoding the file was opened with, offers up to
// three likely others as buttons (each previews, in its tooltip, the first
// lines as that encoding reads them) and closes with "閉じる". Choosing a
// candidate only reports it; the document window reloads.

#include <QFrame>
#include <QString>
#include <string>
#include <vector>

#include "encoding/encoding_candidates.h"
#include "encoding/file_code.h"

class QAbstractButton;
class QHBoxLayout;
class QLabel;

namespace kelp {

class TEncodingBar : public QFrame {
  Q_OBJECT
 public:
  explicit TEncodingBar(QWidget* parent = nullptr);

  // After a file was read with detection and the reader chose `chosen`:
  // shows the bar when the choice is unsure and another encoding fits, else
  // hides it. Only an unsure file costs more than the cheap sure check.
  void Assess(const std::string& path, TFileCode chosen);
  // The same for a report already made.
  void ShowReport(const TOpenEncodingReport& report, TFileCode chosen);

  // What the bar shows: its message, the candidates in their order (best
  // first) with their buttons, and the close button.
  QString MessageText() const;
  const std::vector<TFileCode>& Codes() const { return FCodes; }
  QAbstractButton* CandidateButton(size_t index) const;
  QAbstractButton* CloseButton() const { return FCloseButton; }

  // The name the bar uses for an encoding (fcNONE reads as Shift_JIS).
  static QString CodeDisplayName(TFileCode code);

 signals:
  void CodeChosen(TFileCode code);

 private:
  void ClearCandidates();

  QLabel* FMessage;
  QHBoxLayout* FButtons;
  QAbstractButton* FCloseButton;
  std::vector<TFileCode> FCodes;
  std::vector<QAbstractButton*> FCandidateButtons;
};

}  // namespace kelp
