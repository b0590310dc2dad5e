/*
 * Makes each child window's tab sheet at construction; RemoveTab, also run by the destructor,
 * removes it once and nulls FThisTab, so later calls do nothing.
 */
#include "app/shell/kelp_child.h"

#include "app/shell/tab_strip.h"

namespace kelp {

TKelpChild::TKelpChild(TTabStrip* pageControl, QWidget* parent)
    : QWidget(parent),
      FPageControl(pageControl),
      FThisTab(pageControl ? pageControl->AddSheet(this) : nullptr) {}

TKelpChild::~TKelpChild() { RemoveTab(); }

TTabStrip* TKelpChild::PageControl() const { return FPageControl.data(); }

void TKelpChild::RemoveTab() {
  if (FThisTab && FPageControl) FPageControl->RemoveSheet(FThisTab);
  FThisTab = nullptr;
}

}  // namespace kelp
