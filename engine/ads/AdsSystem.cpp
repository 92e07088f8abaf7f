// SPDX-License-Identifier: MIT
// The advert SDKs inside the engine.
#include "engine/ads/AdsSystem.h"

#include <sstream>  // the default in a warning

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/data/Settings.h"

namespace lh {

AdsSystem::AdsSystem(Engine& engine) : engine_(engine) { build(); }

namespace {

// The setting as a number, or fallback when it is not set. A value that is set but is not a number
// ("abc", "nan", "0.5x") also gives fallback, with a warning, so a typing slip never passes unseen.
double numberSetting(const Settings& s, Log& log, const std::string& key, double fallback, bool allowInfinite) {
    if (!s.has(key)) return fallback;
    double value = 0;
    if (Settings::parseNumber(s.getString(key), value, allowInfinite)) return value;
    const std::string shown = Settings::isSecret(key) ? std::string("set") : "\"" + s.getString(key) + "\"";
    std::ostringstream used;
    used << fallback;  // "1", "0.25": as the settings file would write it
    log.warning(key + " is " + shown + ", which is not a number; using " + used.str());
    return fallback;
}

ads::AdNetworkConfig configFrom(const Settings& s, Log& log, const std::string& prefix, double defaultShow) {
    ads::AdNetworkConfig c;
    c.fill = numberSetting(s, log, prefix + ".fill", 1.0, false);
    // An infinite latency is a network that never answers: "inf" is a value of its own here.
    c.latency = numberSetting(s, log, prefix + ".latency", 1.0, true);
    c.showSeconds = numberSetting(s, log, prefix + ".showSeconds", defaultShow, false);
    return c;
}

}  // namespace

void AdsSystem::build() {
    // Without a player to press the close button, a headless run closes adverts by itself.
    double show = engine_.headless() ? 5.0 : 0.0;
    mobile_ = std::make_unique<ads::MobileAds>(
        configFrom(engine_.settings(), engine_.log(), "ads", show).checked("ads", &engine_.log()), &engine_.log());
    net2_ = std::make_unique<ads::Net2Ads>(
        configFrom(engine_.settings(), engine_.log(), "net2", show).checked("net2", &engine_.log()), &engine_.log());
    auto guard = [this](const std::function<void()>& handler) { engine_.guard(nullptr, "advert event", handler); };
    mobile_->setCallbackGuard(guard);
    net2_->setCallbackGuard(guard);
}

void AdsSystem::beginFrame() {
    mobile_->update(engine_.time().realNow());
    net2_->update(engine_.time().realNow());
}

void AdsSystem::relaunch() { build(); }

void installAds(Engine& engine);

}  // namespace lh
