// SPDX-License-Identifier: MIT
// The process-wide change counter behind the engine's cached list of live components. Several
// engines in one process (tests) share it: a change in one only makes the others walk again.
#include "engine/core/StructureVersion.h"

namespace lh {

namespace {
unsigned long gVersion = 1;  // everything runs on the main thread
}

unsigned long structureVersion() { return gVersion; }
void structureChanged() { ++gVersion; }

}  // namespace lh
