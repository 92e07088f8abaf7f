// SPDX-License-Identifier: MIT
// The banner waits on game time, so a player who pauses at once still finds it when he resumes.
#include "game/level/LevelBrief.h"

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiText.h"
#include "game/flow/LevelsController.h"

namespace game {

std::string LevelBrief::briefOf(int level) const {
    if (level < 1 || level > static_cast<int>(briefs.size())) return "";
    return briefs[static_cast<size_t>(level - 1)];
}

void LevelBrief::start() {
    std::string text = briefOf(LevelsController::LevelNo);
    if (text.empty()) return;
    if (auto* line = pauseLine->getComponentInChildren<lh::UiText>()) line->text = text;
    if (auto* line = banner->getComponentInChildren<lh::UiText>()) line->text = text;
    banner.setActive(true);
    startSequence("hideBanner", hideBanner());
}

lh::Sequence LevelBrief::hideBanner() {
    co_await lh::seconds(showSeconds);
    banner.setActive(false);
}

void LevelBrief::reflect(lh::TypeBuilder<LevelBrief>& t) {
    t.field("briefs", &LevelBrief::briefs)
        .field("banner", &LevelBrief::banner)
        .field("pauseLine", &LevelBrief::pauseLine)
        .field("showSeconds", &LevelBrief::showSeconds);
}

}  // namespace game
