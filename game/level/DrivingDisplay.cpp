// The texts are rewritten in place, so a running level formats its figures without allocating.
#include "game/level/DrivingDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/UiText.h"
#include "game/level/LevelRecord.h"
#include "game/level/LevelRun.h"

namespace game {

namespace {
void put(lh::UiText& t, const char* format, double value) {
    char buf[48];
    std::snprintf(buf, sizeof buf, format, value);
    if (t.text != buf) t.text.assign(buf);
}
}  // namespace

void DrivingDisplay::lateUpdate() {
    const LevelRun& r = run.get();
    put(speedText.get(), "%.0f km/h", std::floor(r.speedKmh() + 0.5f));
    const float d = r.distanceToFinish();
    if (d < 0) {
        if (distanceText->text != "finish: -") distanceText->text.assign("finish: -");
    } else if (d >= 1000) {
        put(distanceText.get(), "finish %.1f km", d / 1000.0);
    } else {
        put(distanceText.get(), "finish %.0f m", std::floor(d));
    }
    char buf[48] = "time ";
    LevelRecord::formatTimeInto(buf + 5, sizeof buf - 5, r.elapsedSeconds());
    if (timeText->text != buf) timeText->text.assign(buf);
    std::snprintf(buf, sizeof buf, "cargo %d/%d", r.cargoOnBoard(), r.cargoLoaded());
    if (cargoText->text != buf) cargoText->text.assign(buf);
    put(recoveriesText.get(), "recoveries %.0f", r.recoveries());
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
