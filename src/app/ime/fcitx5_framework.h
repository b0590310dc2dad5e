#pragma once
// fcitx5 through its controller interface on the session bus. Switching acts
// on the input context that has the focus: the window of the program that
// has it.

#include <memory>

#include "app/ime/input_framework.h"

namespace kelp {

// nullptr when fcitx5 is not on the session bus.
std::unique_ptr<TInputFramework> ConnectFcitx5();

}  // namespace kelp
