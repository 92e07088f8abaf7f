// SPDX-License-Identifier: MIT
// The simulated banner/interstitial SDK: load outcomes by the fill rule after the latency, the one
// interstitial on screen, the banners, and the counters that tests and scenarios read.
#include "engine/ads/MobileAds.h"

#include <algorithm>  // std::erase_if
#include <utility>    // std::move

#include "engine/core/Log.h"

namespace lh::ads {

// Simulates an advert network whose state changes at once but whose events come later. A load
// marks the advert as loading, draws its outcome from that format's own fill schedule and queues
// the result on the shared scheduler; update() advances the scheduler, which sets the flags and
// raises the events. Showing an interstitial moves it into the single on-screen slot, which a
// close, a replacement or the show timer empties again. Counters change along the way and are read
// by name.
MobileAds::MobileAds(AdNetworkConfig config, Log* log)
    : config_(config.checked("ads", log)),
      log_(log),
      interstitialFill_(config_.fill),
      bannerFill_(config_.fill),
      rewardedFill_(config_.fill) {}

// Adverts can outlive the SDK in the game's hands, so their raw back pointers are cleared here.
// Work still queued is destroyed unrun with the scheduler, so a load under way then gets no
// outcome.
MobileAds::~MobileAds() {
    for (auto& weak : interstitials_) {
        if (auto ad = weak.lock()) ad->sdk_ = nullptr;
    }
    for (auto& weak : rewarded_) {
        if (auto ad = weak.lock()) ad->sdk_ = nullptr;
    }
    for (auto& banner : banners_) banner->sdk_ = nullptr;
}

void MobileAds::initialize(std::function<void()> onComplete) {
    // Queued even with no delay, so the callback never runs inside initialize() itself; the flag
    // is set first, so the callback already sees isInitialized() as true.
    scheduler_.after(0.0, [this, onComplete = std::move(onComplete)] {
        initialized_ = true;
        if (onComplete) callGuarded(guard_, onComplete);
    });
}

template <class T> void MobileAds::prune(std::vector<std::weak_ptr<T>>& list) {
    std::erase_if(list, [](const std::weak_ptr<T>& w) { return w.expired(); });
}

std::shared_ptr<InterstitialAd> MobileAds::createInterstitial(std::string unitId) {
    // The constructor is private, which rules out std::make_shared. Holding the object in a
    // shared_ptr from the start is what lets loadAd() and show() call shared_from_this().
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd(this, std::move(unitId)));
    prune(interstitials_);  // the game makes a new one for every reload
    interstitials_.push_back(ad);
    // The "interstitial.loaded" counter follows this pointer, so it falls to 0 when a new advert
    // is made, even if an older one is still loaded.
    latestInterstitial_ = ad;
    return ad;
}

std::shared_ptr<BannerView> MobileAds::createBannerView(std::string unitId, AdSize size, AdPosition position) {
    std::shared_ptr<BannerView> banner(new BannerView(this, std::move(unitId), size, position));
    banners_.push_back(banner);
    ++counts_.bannerViews;
    return banner;
}

std::shared_ptr<RewardedAd> MobileAds::createRewardedAd(std::string unitId) {
    std::shared_ptr<RewardedAd> ad(new RewardedAd(this, std::move(unitId)));
    prune(rewarded_);
    rewarded_.push_back(ad);
    return ad;
}

void MobileAds::update(double now) { scheduler_.advance(now); }

void MobileAds::warn(const std::string& text) const {
    if (log_) log_->warning(text);
}

void MobileAds::loadInterstitial(const std::shared_ptr<InterstitialAd>& ad) {
    if (ad->loading_) {
        warn("ads: the interstitial is already loading; the new request is ignored");
        return;
    }
    ad->loading_ = true;
    ++counts_.interstitialLoads;
    // Drawn at the request, not at delivery, so outcomes follow request order; an ignored request
    // uses up no turn. With fill 0.5 the credit goes 0.5 (fails), then 1.0 (succeeds).
    const bool success = interstitialFill_.next();
    // The lambda's copy of the pointer keeps the object alive until the outcome is delivered.
    scheduler_.after(config_.latency, [this, ad, success] {
        // Cleared before the event is raised, so a handler may call loadAd() again without being
        // refused. A failure leaves loaded_ alone, so an advert loaded earlier can still be shown.
        ad->loading_ = false;
        if (success) {
            ad->loaded_ = true;
            ad->onLoaded.raise(guard_, *ad);
        } else {
            ++counts_.interstitialFailures;
            ad->onFailedToLoad.raise(guard_, *ad);
        }
    });
}

void MobileAds::showInterstitial(const std::shared_ptr<InterstitialAd>& ad) {
    // A refused show returns before touching the on-screen slot, so an advert already up stays up.
    if (!ad->loaded_) {
        ++counts_.interstitialShowFailures;
        scheduler_.after(0.0, [this, ad] { ad->onFailedToShow.raise(guard_, *ad); });
        return;
    }
    // Only one advert fits the screen: a new one replaces the one up, which counts as closed.
    if (onScreen_) {
        // The copy is needed because endShow() empties onScreen_. This onClosed is queued ahead of
        // the new advert's onOpening with the same due time, so it fires first.
        auto previous = onScreen_;
        endShow(*previous);
        scheduler_.after(0.0, [this, previous] { previous->onClosed.raise(guard_, *previous); });
    }
    ad->loaded_ = false;
    ad->showing_ = true;
    // With showSeconds 5, an advert shown at 0 s is generation 1. If it is closed, reloaded and
    // shown again at 4 s as generation 2, the first timer fires at 5 s, finds 2 instead of 1 and
    // leaves the new show alone.
    const std::uint64_t generation = ++ad->showGeneration_;
    onScreen_ = ad;
    ++counts_.interstitialShows;
    scheduler_.after(0.0, [this, ad] { ad->onOpening.raise(guard_, *ad); });
    if (config_.showSeconds > 0.0) {
        scheduler_.after(config_.showSeconds, [this, ad, generation] {
            if (!ad->showing_ || ad->showGeneration_ != generation) return;  // closed already
            endShow(*ad);
            ad->onClosed.raise(guard_, *ad);
        });
    }
}

// Updates state and the counter but raises nothing: the caller must raise or queue onClosed. The
// caller also needs its own shared_ptr, since the reset may drop the SDK's reference.
void MobileAds::endShow(InterstitialAd& ad) {
    ad.showing_ = false;
    ++counts_.interstitialCloses;
    if (onScreen_.get() == &ad) onScreen_.reset();
}

bool MobileAds::closeInterstitial() {
    if (!onScreen_) return false;
    auto ad = onScreen_;
    endShow(*ad);
    scheduler_.after(0.0, [this, ad] { ad->onClosed.raise(guard_, *ad); });
    return true;
}

void MobileAds::loadBanner(const std::shared_ptr<BannerView>& banner) {
    if (banner->loading_) {
        warn("ads: the banner is already loading; the new request is ignored");
        return;
    }
    banner->loading_ = true;
    ++counts_.bannerLoads;
    const bool success = bannerFill_.next();
    // A banner hidden while loading still becomes loaded and raises its event, but isVisible()
    // stays false because hidden_ is never cleared.
    scheduler_.after(config_.latency, [this, banner, success] {
        banner->loading_ = false;
        if (success) {
            banner->loaded_ = true;
            banner->onLoaded.raise(guard_, *banner);
        } else {
            ++counts_.bannerFailures;
            banner->onFailedToLoad.raise(guard_, *banner);
        }
    });
}

void MobileAds::loadRewarded(const std::shared_ptr<RewardedAd>& ad) {
    if (ad->loading_) {
        warn("ads: the rewarded advert is already loading; the new request is ignored");
        return;
    }
    ad->loading_ = true;
    ++counts_.rewardedLoads;
    const bool success = rewardedFill_.next();
    // Unlike the other formats, this raises no event and counts no failure; the result shows only
    // in loaded_.
    scheduler_.after(config_.latency, [ad, success] {
        ad->loading_ = false;
        if (success) ad->loaded_ = true;
    });
}

// Spends the loaded advert, so a second call without a new load does nothing. Nothing is queued
// here, so a plain reference is enough.
void MobileAds::showRewarded(RewardedAd& ad) {
    if (!ad.loaded_) return;
    ad.loaded_ = false;
    ++counts_.rewardedShows;
}

const std::vector<std::string_view>& MobileAds::counterNames() {
    // Keep this list in step with the branches of counter(), which matches the same strings
    // separately.
    static const std::vector<std::string_view> names = {
        "sdk.initialized",     "interstitial.loads",    "interstitial.failures",
        "interstitial.loaded", "interstitial.shows",    "interstitial.showFailures",
        "interstitial.closes", "interstitial.onScreen", "banner.views",
        "banner.loads",        "banner.failures",       "banner.visible",
        "banner.hidden",       "rewarded.loads",        "rewarded.shows",
    };
    return names;
}

std::optional<int> MobileAds::counter(std::string_view name) const {
    const Counts& c = counts_;
    if (name == "sdk.initialized") return initialized_ ? 1 : 0;
    if (name == "interstitial.loads") return c.interstitialLoads;
    if (name == "interstitial.failures") return c.interstitialFailures;
    if (name == "interstitial.loaded") {
        auto latest = latestInterstitial_.lock();
        return latest && latest->loaded_ ? 1 : 0;
    }
    if (name == "interstitial.shows") return c.interstitialShows;
    if (name == "interstitial.showFailures") return c.interstitialShowFailures;
    if (name == "interstitial.closes") return c.interstitialCloses;
    if (name == "interstitial.onScreen") return onScreen_ ? 1 : 0;
    if (name == "banner.views") return c.bannerViews;
    if (name == "banner.loads") return c.bannerLoads;
    if (name == "banner.failures") return c.bannerFailures;
    if (name == "banner.visible") {
        // Counted afresh from the banners on each call, whereas "banner.hidden" is a running total
        // that includes banners hidden before they loaded.
        return static_cast<int>(
            std::count_if(banners_.begin(), banners_.end(), [](const auto& b) { return b->isVisible(); }));
    }
    if (name == "banner.hidden") return c.bannerHidden;
    if (name == "rewarded.loads") return c.rewardedLoads;
    if (name == "rewarded.shows") return c.rewardedShows;
    return std::nullopt;
}

}  // namespace lh::ads
