/*
 * A pale information bar that offers to reopen a file in another encoding. ShowReport, reached
 * directly or through Assess, first drops the old candidates. It then either hides the bar or
 * fills it with one button per alternative, and a click only emits CodeChosen. FCodes and
 * FCandidateButtons grow and clear together, so index i names the same candidate in both.
 */
#include "app/shell/encoding_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace kelp {

namespace {

// The length is passed explicitly, so the view needs no terminating zero.
QString Q(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

// The preview as rich text, so that markup in the file shows as it is and
// the tooltip wraps long lines.
QString PreviewToolTip(TFileCode code, const std::u16string& preview) {
  QStringList lines;
  // Each line is escaped on its own and the lines are joined with <br/>. For example, a first line
  // a<b and a second line c become a&lt;b<br/>c.
  for (const QString& line : Q(preview).split(QLatin1Char('\n'))) lines << line.toHtmlEscaped();
  return QStringLiteral("<b>%1で開くと:</b><br/>%2")
      .arg(TEncodingBar::CodeDisplayName(code).toHtmlEscaped(), lines.join(QStringLiteral("<br/>")));
}

}  // namespace

TEncodingBar::TEncodingBar(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("EncodingBar"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xC8));  // a pale yellow, as information bars are
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 3, 6, 3);
  auto* icon = new QLabel(this);
  const int side = style()->pixelMetric(QStyle::PM_SmallIconSize);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(side, side));
  layout->addWidget(icon);
  FMessage = new QLabel(this);
  FMessage->setTextFormat(Qt::PlainText);
  layout->addWidget(FMessage);
  // The candidate buttons go in this nested layout right after the message. The stretch then
  // pushes the close button to the right end.
  FButtons = new QHBoxLayout;
  FButtons->setSpacing(4);
  layout->addLayout(FButtons);
  layout->addStretch(1);
  FCloseButton = new QPushButton(QStringLiteral("閉じる"), this);
  // With no focus policy, clicking the bar's buttons leaves the keyboard focus where it was.
  FCloseButton->setFocusPolicy(Qt::NoFocus);
  connect(FCloseButton, &QAbstractButton::clicked, this, &QWidget::hide);
  layout->addWidget(FCloseButton);
  hide();
}

QString TEncodingBar::CodeDisplayName(TFileCode code) {
  if (code == fcNONE) code = fcANSI;
  if (static_cast<int>(code) >= kDialogCodeCount) return Q(CodeNames[code]);
  return Q(CodeDialogNames[code]);
}

QString TEncodingBar::MessageText() const { return FMessage->text(); }

QAbstractButton* TEncodingBar::CandidateButton(size_t index) const {
  return index < FCandidateButtons.size() ? FCandidateButtons[index] : nullptr;
}

void TEncodingBar::ClearCandidates() {
  // A button may be the one whose click led here: it goes once that is over.
  for (QAbstractButton* b : FCandidateButtons) {
    // The button is removed and hidden now so the layout closes up at once; only the deletion
    // waits.
    FButtons->removeWidget(b);
    b->hide();
    b->deleteLater();
  }
  FCandidateButtons.clear();
  FCodes.clear();
}

void TEncodingBar::Assess(const std::string& path, TFileCode chosen) {
  ShowReport(AssessOpenedFile(path, chosen), chosen);
}

void TEncodingBar::ShowReport(const TOpenEncodingReport& report, TFileCode chosen) {
  ClearCandidates();
  // The candidates are cleared before this check, so a hidden bar never keeps buttons from an
  // earlier file.
  if (!report.Read || report.Sure || report.Alternatives.empty()) {
    hide();
    return;
  }
  FMessage->setText(QStringLiteral("文字コードを推測して「%1」で開きました。ほかの候補で開き直せます:")
                        .arg(CodeDisplayName(chosen)));
  for (const TEncodingCandidate& c : report.Alternatives) {
    auto* button = new QPushButton(CodeDisplayName(c.Code), this);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(PreviewToolTip(c.Code, PreviewLines(report.Sample, c.Code)));
    // The code is copied because the lambda outlives both the loop and the report, which Assess
    // passes as a temporary.
    const TFileCode code = c.Code;
    connect(button, &QAbstractButton::clicked, this, [this, code] { emit CodeChosen(code); });
    FButtons->addWidget(button);
    FCandidateButtons.push_back(button);
    FCodes.push_back(code);
  }
  show();
}

}  // namespace kelp
