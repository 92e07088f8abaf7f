// SPDX-License-Identifier: MIT
// The texts are rewritten in place, so a running level formats its figures without allocating.
#include "game/level/DrivingDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/UiText.h"
#include "game/level/LevelRun.h"
#include "game/level/RunScore.h"

namespace game {

namespace {
// `format` is a translated pattern: its data ends in a NUL.
void put(lh::UiText& t, std::string_view format, double value) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format.data(), value);
    if (t.text != buf) t.text.assign(buf);
}
}  // namespace

bool DrivingDisplay::changed(Shown& shown, double key) {
    if (shown.valid && shown.key == key) return false;
    shown.key = key;
    shown.valid = true;
    return true;
}

void DrivingDisplay::lateUpdate() {
    const LevelRun& r = run.get();
    // Each text is formatted again only when the figure it shows can have changed: the same
    // rounded speed, whole metre, tenth of a second or count writes the same text.
    const double kmh = std::floor(r.speedKmh() + 0.5f);
    if (changed(speedShown_, kmh)) put(speedText.get(), tr("%.0f km/h"), kmh);
    const float d = r.distanceToFinish();
    if (d < 0) {
        const std::string_view none = tr("finish: -");
        if (changed(distanceShown_, -1) && distanceText->text != none) distanceText->text.assign(none);
    } else if (d >= 1000) {
        // Far from the finish (rare on these roads) the text follows the distance itself.
        if (changed(distanceShown_, d)) put(distanceText.get(), tr("finish %.1f km"), d / 1000.0);
    } else {
        const double metres = std::floor(d);
        if (changed(distanceShown_, metres)) put(distanceText.get(), tr("finish %.0f m"), metres);
    }
    if (changed(timeShown_, static_cast<double>(RunScore::tenthsOf(r.elapsedSeconds())))) {
        char clock[32];
        RunScore::formatTimeInto(clock, sizeof clock, r.elapsedSeconds());
        char buf[96];
        std::snprintf(buf, sizeof buf, tr("time %s").data(), clock);
        if (timeText->text != buf) timeText->text.assign(buf);
    }
    const int onBoard = r.cargoOnBoard(), loaded = r.cargoLoaded();
    if (changed(cargoShown_, onBoard * 1e6 + loaded)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, tr("cargo %d/%d").data(), onBoard, loaded);
        if (cargoText->text != buf) cargoText->text.assign(buf);
    }
    const double recoveries = r.recoveries();
    if (changed(recoveriesShown_, recoveries)) put(recoveriesText.get(), tr("recoveries %.0f"), recoveries);
}

void DrivingDisplay::reflect(lh::TypeBuilder<DrivingDisplay>& t) {
    t.field("run", &DrivingDisplay::run)
        .field("speedText", &DrivingDisplay::speedText)
        .field("distanceText", &DrivingDisplay::distanceText)
        .field("timeText", &DrivingDisplay::timeText)
        .field("cargoText", &DrivingDisplay::cargoText)
        .field("recoveriesText", &DrivingDisplay::recoveriesText);
}

}  // namespace game
