// SPDX-License-Identifier: MIT
// The retrying interstitial of the second network.
#include "game/ads/Interstitial.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdsSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/Settings.h"
#include "engine/data/TypeBuilder.h"

namespace game {

// Requests interstitials and shows them, driven by the SDK's events. start() listens for the ready
// event before initialising, and that event attaches the advert handlers; it does not load
// anything, so the first LoadInterstitial() must come from elsewhere. A loaded advert is shown at
// once, a failed load is retried after a growing delay, and a failed display loads again
// immediately. Handlers are removed in onDestroy().
lh::ads::Net2Ads& Interstitial::sdk() { return engine().subsystem<lh::AdsSystem>()->net2(); }

void Interstitial::awake() { adUnitId = settings().getString("net2.adUnitId"); }

// The stored closure refers to the event itself, so the SDK object must still exist when detach
// runs.
template <class Event, class Fn> static void attach(Event& event, Fn fn, std::vector<std::function<void()>>& detach) {
    auto id = event.add(std::move(fn));
    detach.push_back([&event, id] { event.remove(id); });
}

void Interstitial::start() {
    auto& s = sdk();
    // The SDK's configuration is not needed: being told it is ready is enough.
    attach(
        s.onInitialized, [this](const lh::ads::Net2Ads::SdkConfiguration&) { InitializeInterstitialAds(); }, detach_);
    s.setSdkKey(settings().getString("net2.sdkKey"));
    // Comes last, so the handler and the key are in place even if the ready event fires during
    // this call.
    s.initialize();
}

void Interstitial::onDestroy() {
    // The handlers capture a bare this, so they must be gone before the component is.
    for (auto& d : detach_) d();
    detach_.clear();
}

void Interstitial::InitializeInterstitialAds() {
    auto& s = sdk();
    attach(
        s.onInterstitialLoaded, [this](const std::string& u, const Info& i) { OnInterstitialLoadedEvent(u, i); },
        detach_);
    attach(
        s.onInterstitialLoadFailed,
        [this](const std::string& u, const Error& e) { OnInterstitialLoadFailedEvent(u, e); }, detach_);
    attach(
        s.onInterstitialDisplayed, [this](const std::string& u, const Info& i) { OnInterstitialDisplayedEvent(u, i); },
        detach_);
    attach(
        s.onInterstitialClicked, [this](const std::string& u, const Info& i) { OnInterstitialClickedEvent(u, i); },
        detach_);
    attach(
        s.onInterstitialHidden, [this](const std::string& u, const Info& i) { OnInterstitialHiddenEvent(u, i); },
        detach_);
    attach(
        s.onInterstitialDisplayFailed,
        [this](const std::string& u, const Error& e, const Info& i) { OnInterstitialAdFailedToDisplayEvent(u, e, i); },
        detach_);
}

void Interstitial::LoadInterstitial() { sdk().loadInterstitial(adUnitId); }

float Interstitial::retryDelay(int failures) {
    // The cap applies to the exponent: 3 failures give 8 seconds, while 9 count as 6 and give 64.
    return static_cast<float>(std::pow(2.0, static_cast<double>(std::min(6, failures))));
}

void Interstitial::OnInterstitialLoadedEvent(const std::string& unit, const Info&) {
    sdk().showInterstitial(unit);
    retryAttempt = 0;
}

void Interstitial::OnInterstitialLoadFailedEvent(const std::string&, const Error&) {
    // Counted before the delay is worked out, so the first failure waits 2 seconds, not 1.
    ++retryAttempt;
    invoke("LoadInterstitial", retryDelay(retryAttempt));
}

void Interstitial::OnInterstitialAdFailedToDisplayEvent(const std::string&, const Error&, const Info&) {
    // Leaves the failure count alone and adds no delay.
    LoadInterstitial();
}

void Interstitial::OnInterstitialDisplayedEvent(const std::string&, const Info&) {}
void Interstitial::OnInterstitialClickedEvent(const std::string&, const Info&) {}
void Interstitial::OnInterstitialHiddenEvent(const std::string&, const Info&) {}

void Interstitial::reflect(lh::TypeBuilder<Interstitial>& t) {
    // The delayed retry uses this same name, so the two must change together.
    t.op("LoadInterstitial", &Interstitial::LoadInterstitial);
}

}  // namespace game
