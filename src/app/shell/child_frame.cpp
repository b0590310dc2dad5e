#include "app/shell/child_frame.h"

#include <QVBoxLayout>

#include "app/shell/kelp_main.h"
#include "app/shell/tab_strip.h"
#include "app/view/wnotepad.h"
#include "encoding/code_page_mask.h"
#include "encoding/text_file.h"

namespace kelp {

TChildFrame::TChildFrame(TTabStrip* pageControl, QWidget* parent, const std::u16string& fn, TFileCode code)
    : TKelpChild(pageControl, parent), FNotePad1(new TwNotePad(this)), FDocPath(fn) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FNotePad1);
  SetOpenCode(code);
  if (!FDocPath.empty()) {
    bool failed = false, hadNul = false;
    std::u16string text =
        LoadTextFile(QString::fromStdU16String(FDocPath).toStdString(), code, true, failed, hadNul);
    FNotePad1->LoadFromString(failed ? std::u16string(u"！！読み込みエラー！！") : text);
    FNotePad1->SetModeFromPath(FDocPath);
  }
  SetOpenCode(FDocPath.empty() && code == fcNONE ? fcANSI : code);
  connect(FNotePad1, &TNotePad::ModifiedChanged, this, &TChildFrame::UpdateCaptions);
  UpdateCaptions();
}

TChildFrame::~TChildFrame() = default;

void TChildFrame::SetDocPath(const std::u16string& Value) { FDocPath = Value; }

void TChildFrame::SetOpenCode(TFileCode Value) {
  FOpenCode = Value;
  FNotePad1->SetCodePage(CodePageMaskOf(Value));
}

QString TChildFrame::GetOpenCodeText() const { return {}; }

void TChildFrame::DocReload(TFileCode) {}
bool TChildFrame::TabSaved() { return false; }
bool TChildFrame::TabSavedAs() { return false; }
bool TChildFrame::CheckFileTime() { return false; }

void TChildFrame::UpdateCaptions() {
  if (!ThisTab()) return;
  const QString name = FDocPath.empty() ? QString::fromStdU16String(kUntitledTabName)
                                        : QString::fromStdU16String(FDocPath).section(QLatin1Char('/'), -1);
  ThisTab()->SetCaption((FNotePad1->Modified() ? QStringLiteral("*") : QString()) + name);
  ThisTab()->SetImageIndex(FNotePad1->Modified() ? 1 : 0);
}

bool TChildFrame::Closed(bool AChecked) {
  if (!AChecked && !TabCanClose()) return false;
  hide();
  RemoveTab();
  if (PageControl()) PageControl()->DoChange();
  deleteLater();
  return true;
}

bool TChildFrame::TabCanClose() { return !FNotePad1->Modified(); }

QString TChildFrame::TabHint() const {
  return QString::fromStdU16String(FDocPath.empty() ? std::u16string(kUntitledLongName) : FDocPath);
}

void TChildFrame::ShowTabMenu(const QPoint&) {}

void TChildFrame::FocusContent() { FNotePad1->setFocus(); }

QString TChildFrame::LongCaption() const { return TabHint(); }

}  // namespace kelp
