// SPDX-License-Identifier: MIT
// Stand-in for the second interstitial SDK (the "net2" network). The game gives it an SDK key,
// initialises it, loads interstitials by ad unit id and shows the one loaded for a unit; outcomes
// arrive as events. Its network is simulated like the other SDK's: a load requested at time t
// succeeds or fails at t + latency by the deterministic fill rule, and a shown advert closes when
// closed by the player or, when showSeconds is set, by itself. Every event fires inside
// update(now), on the main thread.
#pragma once

#include <cstdint>   // show generations
#include <map>       // per-unit state
#include <optional>  // counter lookups
#include <set>       // ids already warned about
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdNetworkConfig.h"
#include "engine/ads/AdScheduler.h"
#include "engine/ads/FillSchedule.h"

namespace lh {
class Log;
}

namespace lh::ads {

class Net2Ads {
public:
    // What the SDK reports when it is ready.
    struct SdkConfiguration {
        bool sdkKeySet = false;
    };
    // About one advert.
    struct AdInfo {
        std::string adUnitId;
        std::string networkName;  // always "simulated"
    };
    // Why a load or a show failed.
    struct ErrorInfo {
        enum class Code { NoFill, NotReady };
        Code code = Code::NoFill;
        std::string message;
    };

    // `config` is checked (settings prefix "net2"); `log` may be nullptr and must outlive the SDK.
    explicit Net2Ads(AdNetworkConfig config = {}, Log* log = nullptr);
    Net2Ads(const Net2Ads&) = delete;
    Net2Ads& operator=(const Net2Ads&) = delete;

    // The key is a secret: only its length is logged. A key that is not 86 letters, digits or
    // underscores gets a warning and is used all the same.
    void setSdkKey(std::string_view key);
    bool hasSdkKey() const { return !sdkKey_.empty(); }
    // Raises onInitialized in the next update(), once per call. Takes no list of ad units.
    void initialize();
    bool isInitialized() const { return initialized_; }

    // Requests an interstitial for the unit; onInterstitialLoaded or onInterstitialLoadFailed
    // follows after the latency. A unit id that is not 16 lowercase hex digits gets one warning and
    // is used all the same; a request while the unit is already loading is ignored (with a warning).
    void loadInterstitial(std::string_view adUnitId);
    bool isInterstitialReady(std::string_view adUnitId) const;
    // Shows the unit's loaded interstitial (onInterstitialDisplayed follows in the next update);
    // with nothing loaded onInterstitialDisplayFailed follows instead. One advert fits the screen:
    // a new one replaces the one up, which is hidden (onInterstitialHidden).
    void showInterstitial(std::string_view adUnitId);

    AdEvent<const SdkConfiguration&> onInitialized;
    AdEvent<const std::string&, const AdInfo&> onInterstitialLoaded;
    AdEvent<const std::string&, const ErrorInfo&> onInterstitialLoadFailed;
    AdEvent<const std::string&, const AdInfo&> onInterstitialDisplayed;
    AdEvent<const std::string&, const AdInfo&> onInterstitialClicked;
    AdEvent<const std::string&, const AdInfo&> onInterstitialHidden;
    AdEvent<const std::string&, const ErrorInfo&, const AdInfo&> onInterstitialDisplayFailed;

    // Advances the simulated network to `now`, unscaled seconds of the game's clock (a time before
    // the last one is treated as the last one), and fires what is due.
    void update(double now);
    double now() const { return scheduler_.now(); }
    const AdNetworkConfig& config() const { return config_; }
    void setCallbackGuard(CallbackGuard guard) { guard_ = std::move(guard); }

    // For the renderer: the ad unit whose interstitial is on screen, and the actions of its close
    // button and of a press on the advert. Each returns false when nothing is on screen.
    const std::optional<std::string>& interstitialOnScreen() const { return onScreen_; }
    bool closeInterstitial();
    bool clickInterstitial();

    // Counters for tests and scenarios, by name (see counterNames()); nullopt for an unknown name.
    std::optional<int> counter(std::string_view name) const;
    static const std::vector<std::string_view>& counterNames();

    // The forms the network expects; other values are only warned about.
    static bool isValidSdkKey(std::string_view key);
    static bool isValidAdUnitId(std::string_view adUnitId);

private:
    struct Unit {
        bool loading = false;
        bool ready = false;
    };
    struct Counts {
        int loads = 0;
        int failures = 0;
        int shows = 0;
        int displayFailures = 0;
        int hidden = 0;
        int clicks = 0;
    };

    void warn(const std::string& text) const;
    std::string takeOffScreen();  // the unit that was on screen; its hidden event is the caller's
    static AdInfo infoFor(const std::string& adUnitId);

    AdNetworkConfig config_;
    Log* log_;
    FillSchedule fill_;
    AdScheduler scheduler_;
    CallbackGuard guard_;
    std::string sdkKey_;
    bool initializeCalled_ = false;
    bool initialized_ = false;
    std::map<std::string, Unit, std::less<>> units_;
    std::set<std::string, std::less<>> warnedUnitIds_;
    std::optional<std::string> onScreen_;
    std::uint64_t showGeneration_ = 0;  // tells a stale show timer from the current show
    Counts counts_;
};

}  // namespace lh::ads
