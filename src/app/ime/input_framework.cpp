#include "app/ime/input_framework.h"

#include "app/ime/fcitx5_framework.h"
#include "app/ime/ibus_framework.h"

namespace kelp {

std::unique_ptr<TInputFramework> RunningInputFramework() {
  // fcitx5 also answers as IBus: ask for it first.
  if (auto f = ConnectFcitx5()) return f;
  return ConnectIBus();
}

}  // namespace kelp
