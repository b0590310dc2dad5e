#pragma once
// A child window with no content, for the tab strip and client area tests:
// it reports its hint and captions and counts the close requests it gets.

#include <QString>

#include "app/shell/kelp_child.h"

namespace kelp_test {

class TStubChild : public kelp::TKelpChild {
 public:
  TStubChild(kelp::TTabStrip* strip, const QString& path, QWidget* parent = nullptr)
      : kelp::TKelpChild(strip, parent), FPath(path) {}

  bool Closed(bool) override {
    ++ClosedCalls;
    return false;
  }
  bool TabCanClose() override { return true; }
  QString TabHint() const override { return FPath; }
  void ShowTabMenu(const QPoint&) override {}
  void FocusContent() override {}
  QString LongCaption() const override { return FPath.section(QLatin1Char('/'), -1) + " \t(" + FPath + ")"; }

  int ClosedCalls = 0;

 private:
  QString FPath;
};

}  // namespace kelp_test
