// SPDX-License-Identifier: MIT
// The version comes from the build (the project's version in CMakeLists.txt), set on this one file
// so that a version bump recompiles nothing else.
#include "engine/core/Version.h"

#ifndef LONGHAUL_VERSION
#define LONGHAUL_VERSION "0.0.0-unknown"
#endif

namespace lh {

const char* gameVersion() { return LONGHAUL_VERSION; }

}  // namespace lh
