// SPDX-License-Identifier: MIT
// The banner waits on game time, so a player who pauses at once still finds it when he resumes.
#include "game/level/LevelBrief.h"

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiText.h"
#include "game/flow/LevelsController.h"
#include "game/level/LevelCatalogue.h"

namespace game {

void LevelBrief::start() {
    const LevelCatalogue::Level* level = LevelCatalogue::of(engine()).find(LevelsController::LevelNo);
    if (!level || level->brief.empty()) return;
    const std::string& text = level->brief;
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
    t.field("banner", &LevelBrief::banner)
        .field("pauseLine", &LevelBrief::pauseLine)
        .field("showSeconds", &LevelBrief::showSeconds);
}

}  // namespace game
