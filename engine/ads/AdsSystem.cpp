// The advert SDKs inside the engine.
#include "engine/ads/AdsSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/data/Settings.h"

namespace lh {

AdsSystem::AdsSystem(Engine& engine) : engine_(engine) { build(); }

static ads::AdNetworkConfig configFrom(const Settings& s, const std::string& prefix, double defaultShow) {
    ads::AdNetworkConfig c;
    c.fill = s.getNumber(prefix + ".fill", 1.0);
    c.latency = s.getNumber(prefix + ".latency", 1.0);
    c.showSeconds = s.getNumber(prefix + ".showSeconds", defaultShow);
    return c;
}

void AdsSystem::build() {
    // Without a player to press the close button, a headless run closes adverts by itself.
    double show = engine_.headless() ? 5.0 : 0.0;
    mobile_ = std::make_unique<ads::MobileAds>(
        configFrom(engine_.settings(), "ads", show).checked("ads", &engine_.log()), &engine_.log());
    net2_ = std::make_unique<ads::Net2Ads>(configFrom(engine_.settings(), "net2", show).checked("net2", &engine_.log()),
                                           &engine_.log());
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
