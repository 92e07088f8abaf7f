// SPDX-License-Identifier: MIT
// The game's version, as the build's project version gives it ("1.2.0"): shown by --version,
// written at the top of each run in the log, and carried by the package and its metainfo.
#pragma once

namespace lh {

const char* gameVersion();

}  // namespace lh
