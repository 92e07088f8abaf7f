// SPDX-License-Identifier: MIT
// Installs the advert SDKs and their scenario counters on a new engine; the runtime calls it in frame order.
#pragma once

namespace lh {

class Engine;

void installAds(Engine& engine);

}  // namespace lh
