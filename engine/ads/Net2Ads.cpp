// SPDX-License-Identifier: MIT
// The simulated second interstitial network: the key and initialisation, per-unit loads by the
// fill rule after the latency, the one advert on screen, and the counters tests and scenarios read.
#include "engine/ads/Net2Ads.h"

#include <algorithm>  // std::all_of
#include <utility>    // std::move

#include "engine/core/Log.h"

namespace lh::ads {

// Simulates an interstitial network addressed by ad unit id instead of by advert objects. Each id
// has an entry with loading and ready flags, and events are raised on the SDK itself with the id
// as an argument. A load sets the flags through the scheduler after the latency; a show spends the
// ready flag and puts the id in the single on-screen slot. Flags and counters for shows, closes
// and clicks change during the call, while their events wait for the next update().
Net2Ads::Net2Ads(AdNetworkConfig config, Log* log)
    : config_(config.checked("net2", log)), log_(log), fill_(config_.fill) {}

void Net2Ads::warn(const std::string& text) const {
    if (log_) log_->warning(text);
}

bool Net2Ads::isValidSdkKey(std::string_view key) {
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
           });
}

bool Net2Ads::isValidAdUnitId(std::string_view adUnitId) {
    return adUnitId.size() == 16 && std::all_of(adUnitId.begin(), adUnitId.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The key is stored whatever its form, and the checks only warn. The log gets its length, never
// its text.
void Net2Ads::setSdkKey(std::string_view key) {
    sdkKey_.assign(key);
    if (log_) log_->info("net2: SDK key set (" + std::to_string(key.size()) + " characters)");
    if (key.empty()) {
        warn("net2: the SDK key is empty; set net2.sdkKey");
    } else if (!isValidSdkKey(key)) {
        warn("net2: the SDK key is not 86 letters, digits or underscores; using it anyway");
    }
}

void Net2Ads::initialize() {
    if (sdkKey_.empty()) warn("net2: initialising without an SDK key");
    // Set at once, unlike initialized_, so a load requested straight after this call gives no
    // warning.
    initializeCalled_ = true;
    scheduler_.after(0.0, [this] {
        initialized_ = true;
        // The key is looked at when this runs, not when initialize() was called, so a key set in
        // between still counts.
        onInitialized.raise(guard_, SdkConfiguration{!sdkKey_.empty()});
    });
}

Net2Ads::AdInfo Net2Ads::infoFor(const std::string& adUnitId) { return AdInfo{adUnitId, "simulated"}; }

void Net2Ads::loadInterstitial(std::string_view adUnitId) {
    // insert().second is true only the first time an id is added, so a malformed id is warned
    // about once, however often it is loaded. Well-formed ids stop at the first test and are not
    // stored.
    if (!isValidAdUnitId(adUnitId) && warnedUnitIds_.insert(std::string(adUnitId)).second) {
        // Named by its length only: unit ids are account settings and never reach the log.
        warn("net2: an ad unit id of " + std::to_string(adUnitId.size()) +
             " characters is not 16 lowercase hexadecimal digits; using it anyway");
    }
    if (!initializeCalled_) warn("net2: interstitial load requested before initialise");
    // An existing entry is left as it is, so an advert that is already ready stays ready during a
    // further load.
    auto it = units_.try_emplace(std::string(adUnitId)).first;
    if (it->second.loading) {
        warn("net2: the interstitial is already loading; the new request is ignored");
        return;
    }
    it->second.loading = true;
    ++counts_.loads;
    // One schedule serves all units, so they share its credit: with fill 0.5, loading one unit and
    // then another fails the first and fills the second.
    const bool success = fill_.next();
    scheduler_.after(config_.latency, [this, unitId = it->first, success] {
        Unit& unit = units_[unitId];
        // Cleared before the event so that a handler can request the next load for the same unit.
        unit.loading = false;
        if (success) {
            unit.ready = true;
            onInterstitialLoaded.raise(guard_, unitId, infoFor(unitId));
        } else {
            ++counts_.failures;
            onInterstitialLoadFailed.raise(guard_, unitId, ErrorInfo{ErrorInfo::Code::NoFill, "no fill"});
        }
    });
}

// Uses find() so that asking about an unknown id does not create an entry.
bool Net2Ads::isInterstitialReady(std::string_view adUnitId) const {
    auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.ready;
}

void Net2Ads::showInterstitial(std::string_view adUnitId) {
    // The queued events outlive this call, so they capture an owned copy, not the caller's view.
    const std::string unitId(adUnitId);
    auto it = units_.find(unitId);
    if (it == units_.end() || !it->second.ready) {
        ++counts_.displayFailures;
        scheduler_.after(0.0, [this, unitId] {
            onInterstitialDisplayFailed.raise(
                guard_, unitId, ErrorInfo{ErrorInfo::Code::NotReady, "no interstitial loaded for this ad unit"},
                infoFor(unitId));
        });
        return;
    }
    if (onScreen_) {
        // The slot is freed before the new advert takes it, and the hidden event is queued first,
        // so it precedes the displayed event in the same update.
        const std::string previous = takeOffScreen();
        scheduler_.after(0.0, [this, previous] { onInterstitialHidden.raise(guard_, previous, infoFor(previous)); });
    }
    it->second.ready = false;
    onScreen_ = unitId;
    // One number covers all units because only one advert can be up. With showSeconds 5, a unit
    // shown at 0 s (generation 1) and replaced at 3 s (generation 2) has its timer fire at 5 s,
    // see 2 and do nothing.
    const std::uint64_t generation = ++showGeneration_;
    ++counts_.shows;
    scheduler_.after(0.0, [this, unitId] { onInterstitialDisplayed.raise(guard_, unitId, infoFor(unitId)); });
    if (config_.showSeconds > 0.0) {
        scheduler_.after(config_.showSeconds, [this, unitId, generation] {
            // Closing does not change the generation, so the empty slot has to be tested as well.
            if (!onScreen_ || showGeneration_ != generation) return;  // closed or replaced already
            takeOffScreen();
            onInterstitialHidden.raise(guard_, unitId, infoFor(unitId));
        });
    }
}

// Requires an advert on screen, since the slot is read unchecked; the callers test it first.
// Moving the string out leaves the optional engaged, so the reset is what empties it. Raising the
// hidden event is left to the caller.
std::string Net2Ads::takeOffScreen() {
    std::string unitId = std::move(*onScreen_);
    onScreen_.reset();
    ++counts_.hidden;
    return unitId;
}

// The slot empties immediately, so a second call before the next update returns false and queues
// no second event.
bool Net2Ads::closeInterstitial() {
    if (!onScreen_) return false;
    const std::string unitId = takeOffScreen();
    scheduler_.after(0.0, [this, unitId] { onInterstitialHidden.raise(guard_, unitId, infoFor(unitId)); });
    return true;
}

// A click leaves the advert up, so repeated clicks on one show are each counted and reported.
bool Net2Ads::clickInterstitial() {
    if (!onScreen_) return false;
    const std::string unitId = *onScreen_;
    ++counts_.clicks;
    scheduler_.after(0.0, [this, unitId] { onInterstitialClicked.raise(guard_, unitId, infoFor(unitId)); });
    return true;
}

void Net2Ads::update(double now) { scheduler_.advance(now); }

const std::vector<std::string_view>& Net2Ads::counterNames() {
    static const std::vector<std::string_view> names = {
        "net2.initialized",     "net2.loads",  "net2.failures", "net2.shows",
        "net2.displayFailures", "net2.hidden", "net2.clicks",   "net2.onScreen",
    };
    return names;
}

std::optional<int> Net2Ads::counter(std::string_view name) const {
    if (name == "net2.initialized") return initialized_ ? 1 : 0;
    if (name == "net2.loads") return counts_.loads;
    if (name == "net2.failures") return counts_.failures;
    if (name == "net2.shows") return counts_.shows;
    if (name == "net2.displayFailures") return counts_.displayFailures;
    if (name == "net2.hidden") return counts_.hidden;
    if (name == "net2.clicks") return counts_.clicks;
    if (name == "net2.onScreen") return onScreen_ ? 1 : 0;
    // An unknown name gives nullopt rather than 0, so a caller can tell it from a counter that is
    // still at zero.
    return std::nullopt;
}

}  // namespace lh::ads
