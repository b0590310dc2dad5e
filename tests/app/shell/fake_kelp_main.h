#pragma once
// A small main window for tests of the windows that reach the main window
// through IKelpMain: a tab strip over a client panel that shows the active
// tab's window, a hidden sub-editor, real settings and a real per-file history
// in a folder of its own. It publishes itself with SetKelpMain while it lives.

#include <QMainWindow>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "app/shell/child_frame.h"
#include "app/shell/kelp_main.h"
#include "app/shell/tab_strip.h"
#include "app/view/wnotepad.h"
#include "settings/file_history.h"
#include "settings/settings_model.h"

namespace kelp::testing_support {

class TFakeKelpMain : public QMainWindow, public IKelpMain {
 public:
  TFakeKelpMain()
      : FHistory(FDir.filePath(QStringLiteral("kelp.his")).toStdString()), FSettings(DefaultSettings()) {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    FStrip = new TTabStrip(central);
    FClient = new QStackedWidget(central);
    layout->addWidget(FStrip);
    layout->addWidget(FClient, 1);
    setCentralWidget(central);
    FSubEditor = new TwNotePad(this);
    FSubEditor->hide();
    QObject::connect(FStrip, &TTabStrip::Change, this, [this] { TabChange(); });
    resize(640, 480);
    SetKelpMain(this);
  }
  ~TFakeKelpMain() override {
    // The windows go first; they still reach the main window while closing.
    while (FStrip->PageCount() > 0) delete FStrip->Pages(0)->Owner();
    SetKelpMain(nullptr);
  }

  // A document window for `path` (empty: untitled), as the main window makes one.
  TChildFrame* Open(const std::u16string& path, TFileCode code = fcNONE) {
    return new TChildFrame(FStrip, FClient, path, code);
  }
  TChildFrame* Frame(int index) const { return dynamic_cast<TChildFrame*>(FStrip->Pages(index)->Owner()); }
  QString TempFolder() const { return FDir.path(); }

  // What the windows asked of the main window.
  std::vector<std::u16string> LoggedPaths;
  int HistoryWrites = 0;
  int TabChanges = 0;

  TTabStrip* MMGetPageControl() override { return FStrip; }
  TwNotePad* MMCreateMDIChild(const std::u16string& PathName, TFileCode code) override {
    if (auto* frame = dynamic_cast<TChildFrame*>(MMTabExists(PathName))) {
      frame->DocReload(code);
      return frame->NotePad1();
    }
    return Open(PathName, code)->NotePad1();
  }
  TwNotePad* MMAcceptFile(const std::u16string& PathName, TFileCode code) override {
    MMLogAddString1(PathName);
    return MMCreateMDIChild(PathName, code);
  }
  QWidget* MMGetHandle() override { return this; }
  TKeyMacro* MMGetKeyMacro() override { return nullptr; }
  TwNotePad* MMGetSubEditor() override { return FSubEditor; }
  void MMNotePadViewChanged(QObject*) override {}
  void MMLogAddString1(const std::u16string& PathName) override {
    LoggedPaths.push_back(PathName);
    AddHistoryEntry(FSettings.History.OpenLog, PathName, false);
  }
  void MMAppWriteHistINI() override { ++HistoryWrites; }
  void MMNotePadFilesDroped(QObject*, const QStringList&) override {}
  TKelpChild* MMTabExists(const std::u16string& PathName) override {
    if (PathName.empty()) return nullptr;
    for (int i = 0; i < FStrip->PageCount(); ++i) {
      auto* frame = dynamic_cast<TChildFrame*>(FStrip->Pages(i)->Owner());
      if (frame != nullptr && frame->DocPath() == PathName) return frame;
    }
    return nullptr;
  }
  void MMNotePadRulerDown(QObject*, int64_t) override {}
  void MMNotePadRulerMove(QObject*, int64_t) override {}
  void MMNotePadRulerUp(QObject*, int64_t) override {}
  TwNotePad* MMGetActiveEditor() override {
    TTabSheet* page = FStrip->ActivePage();
    if (auto* frame = page != nullptr ? dynamic_cast<TChildFrame*>(page->Owner()) : nullptr) {
      return frame->NotePad1();
    }
    return Open(u"")->NotePad1();
  }
  void MMRestoreOption() override {}
  TKelpSettings& MMSettings() override { return FSettings; }
  TFileHistory& MMFileHistory() override { return FHistory; }

 private:
  // The active tab's window comes to the client panel.
  void TabChange() {
    ++TabChanges;
    TTabSheet* page = FStrip->ActivePage();
    if (page == nullptr) return;
    QWidget* w = page->Owner();
    if (FClient->indexOf(w) < 0) FClient->addWidget(w);
    FClient->setCurrentWidget(w);
  }

  QTemporaryDir FDir;
  TFileHistory FHistory;
  TKelpSettings FSettings;
  TTabStrip* FStrip = nullptr;
  QStackedWidget* FClient = nullptr;
  TwNotePad* FSubEditor = nullptr;
};

}  // namespace kelp::testing_support
