// SPDX-License-Identifier: MIT
// The share record behind the scenario counter share(…).
#include "engine/services/ShareChannel.h"

#include <utility>

namespace lh {

void ShareChannel::recordShare(std::string subject, std::string text) {
    ++shares_.sent;
    shares_.subject = std::move(subject);
    shares_.text = std::move(text);
}

std::optional<std::string> ShareChannel::shareCounter(std::string_view name) const {
    if (name == "sent") return std::to_string(shares_.sent);
    if (name == "subject") return shares_.subject;
    if (name == "text") return shares_.text;
    return std::nullopt;
}

}  // namespace lh
