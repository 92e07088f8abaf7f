// SPDX-License-Identifier: MIT
// Building web addresses: query values form-encoded (a space as "+", every byte outside
// letters, digits and "-._*" as %XX), so a developer name or an id can never break a link.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace lh {

std::string formEncode(std::string_view value);

// `base` followed by "?k1=v1&k2=v2", keys and values form-encoded.
std::string withQuery(std::string_view base,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> query);

}  // namespace lh
