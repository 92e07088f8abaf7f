// SPDX-License-Identifier: MIT
// Stand-in for the banner/interstitial/rewarded advert SDK. Its network is simulated: a load
// requested at time t succeeds or fails at t + latency by the deterministic fill rule (separately
// for interstitials, banners and rewarded adverts), and a shown interstitial closes when the player
// presses its close button or, when showSeconds is set, by itself. The game drives it with
// update(now) once a frame; every event and callback fires inside update(), on the main thread.
#pragma once

#include <functional>  // the initialise callback
#include <memory>      // adverts are shared with the game
#include <optional>    // counter lookups
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdNetworkConfig.h"
#include "engine/ads/AdPosition.h"
#include "engine/ads/AdScheduler.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/FillSchedule.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"

namespace lh {
class Log;
}

namespace lh::ads {

class MobileAds {
public:
    // `config` is checked (settings prefix "ads"); `log` may be nullptr and must outlive the SDK.
    explicit MobileAds(AdNetworkConfig config = {}, Log* log = nullptr);
    ~MobileAds();  // adverts still held by the game are detached: their calls then do nothing
    MobileAds(const MobileAds&) = delete;
    MobileAds& operator=(const MobileAds&) = delete;

    // Starts the SDK; `onComplete` (may be empty) runs in the next update(). Loads work at once,
    // without waiting for it.
    void initialize(std::function<void()> onComplete);
    bool isInitialized() const { return initialized_; }

    std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId);
    std::shared_ptr<BannerView> createBannerView(std::string unitId, AdSize size, AdPosition position);
    std::shared_ptr<RewardedAd> createRewardedAd(std::string unitId);

    // Advances the simulated network to `now`, unscaled seconds of the game's clock (a time before
    // the last one is treated as the last one), and fires what is due.
    void update(double now);
    double now() const { return scheduler_.now(); }
    const AdNetworkConfig& config() const { return config_; }
    // See CallbackGuard; applies to every event and callback this SDK fires.
    void setCallbackGuard(CallbackGuard guard) { guard_ = std::move(guard); }

    // For the renderer: every banner view made, oldest first (draw those that are visible), and
    // the interstitial on screen, if any, with the action of its close button.
    const std::vector<std::shared_ptr<BannerView>>& bannerViews() const { return banners_; }
    std::shared_ptr<InterstitialAd> interstitialOnScreen() const { return onScreen_; }
    // Closes the interstitial on screen (onClosed follows in the next update); false when none.
    bool closeInterstitial();

    // Counters for tests and scenarios, by name (see counterNames()); nullopt for an unknown name.
    std::optional<int> counter(std::string_view name) const;
    static const std::vector<std::string_view>& counterNames();

private:
    friend class InterstitialAd;
    friend class BannerView;
    friend class RewardedAd;

    void loadInterstitial(const std::shared_ptr<InterstitialAd>& ad);
    void showInterstitial(const std::shared_ptr<InterstitialAd>& ad);
    void endShow(InterstitialAd& ad);
    void loadBanner(const std::shared_ptr<BannerView>& banner);
    void bannerHidden() { ++counts_.bannerHidden; }
    void loadRewarded(const std::shared_ptr<RewardedAd>& ad);
    void showRewarded(RewardedAd& ad);
    void warn(const std::string& text) const;
    template <class T> void prune(std::vector<std::weak_ptr<T>>& list);

    struct Counts {
        int interstitialLoads = 0;
        int interstitialFailures = 0;
        int interstitialShows = 0;
        int interstitialShowFailures = 0;
        int interstitialCloses = 0;
        int bannerViews = 0;
        int bannerLoads = 0;
        int bannerFailures = 0;
        int bannerHidden = 0;
        int rewardedLoads = 0;
        int rewardedShows = 0;
    };

    AdNetworkConfig config_;
    Log* log_;
    FillSchedule interstitialFill_;
    FillSchedule bannerFill_;
    FillSchedule rewardedFill_;
    AdScheduler scheduler_;
    CallbackGuard guard_;
    bool initialized_ = false;
    Counts counts_;
    std::vector<std::weak_ptr<InterstitialAd>> interstitials_;  // to detach them at the end
    std::vector<std::weak_ptr<RewardedAd>> rewarded_;
    std::weak_ptr<InterstitialAd> latestInterstitial_;
    std::shared_ptr<InterstitialAd> onScreen_;
    std::vector<std::shared_ptr<BannerView>> banners_;
};

}  // namespace lh::ads
