#pragma once
// IBus through its own bus. A switch sets the global engine: every program
// of the desktop types with it.

#include <memory>

#include "app/ime/input_framework.h"

namespace kelp {

// nullptr when no IBus daemon answers.
std::unique_ptr<TInputFramework> ConnectIBus();

}  // namespace kelp
