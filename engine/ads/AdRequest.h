// SPDX-License-Identifier: MIT
// A request for an advert. The game always asks with a default request (no keywords, extras or
// targeting); the simulated network ignores the contents.
#pragma once

#include <string>
#include <vector>

namespace lh::ads {

struct AdRequest {
    std::vector<std::string> keywords;
};

}  // namespace lh::ads
