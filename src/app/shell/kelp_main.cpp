/*
 * Keeps the process-wide IKelpMain pointer, null until SetKelpMain stores one.
 */
#include "app/shell/kelp_main.h"

namespace kelp {

namespace {
IKelpMain* gKelpMain = nullptr;
}

IKelpMain* KelpMain() { return gKelpMain; }
void SetKelpMain(IKelpMain* main) { gKelpMain = main; }

}  // namespace kelp
