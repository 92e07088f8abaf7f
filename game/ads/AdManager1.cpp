// SPDX-License-Identifier: MIT
// The ad manager: singleton and channel rules, start-up (SDK, first interstitial, banner), the
// interstitial cycle, and the developer panel.
#include "game/ads/AdManager1.h"

#include "engine/ads/AdsSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Settings.h"
#include "engine/data/TypeBuilder.h"
#include "engine/services/Reachability.h"
#include "engine/ui/ImmediateGui.h"

namespace game {

// Keeps one advert manager alive across scene loads, with its adverts in statics shared by the
// class. The first awake() claims the instance; start() then sets up the SDK and asks for an
// interstitial and a banner. From there showInterstitial() either shows the loaded advert or
// requests one for a later call. Closing an advert is only logged, so the next load comes from a
// later call that finds nothing loaded.
lh::ComponentRef<AdManager1> AdManager1::instance;
std::shared_ptr<lh::ads::RewardedAd> AdManager1::rewardBasedVideo;
std::shared_ptr<lh::ads::BannerView> AdManager1::bannerView;
std::shared_ptr<lh::ads::InterstitialAd> AdManager1::interstitial;

// Statics outlive any one engine. Emptying the instance lets the first manager of a new launch
// claim the role, and the resets drop the class's hold on old adverts.
void AdManager1::resetStatics() {
    instance = {};
    rewardBasedVideo.reset();
    bannerView.reset();
    interstitial.reset();
}

// AdsSystem must be present on the engine before this is called, since the pointer is used
// directly.
lh::ads::MobileAds& AdManager1::sdk() { return engine().subsystem<lh::AdsSystem>()->mobileAds(); }

void AdManager1::awake() {
    if (instance.alive()) {
        // A reloaded start scene brings its own copy: the first manager stays, this one goes now.
        engine().destroyObject(object());
        // Returning here keeps the copy from being carried across loads and from replacing the
        // instance.
        return;
    }
    scenes().keepAcrossLoads(object());
    instance = lh::ComponentRef<AdManager1>(this, "AdManager1.instance");
    gameId = settings().getString("ads.gameId");
}

// Channels 0 to 2 clear the address the scene supplied; any other value keeps it. A channel of -1
// becomes 4294967295 as unsigned, so it keeps it too.
void AdManager1::onEnable() {
    // Compared as unsigned, so a negative channel counts as outside the known ones.
    if (static_cast<unsigned>(channelName) <= 2u) AllCommonUrl = "";
}

void AdManager1::start() {
    // The callback is empty: the two requests below are made straight away and do not wait for it.
    sdk().initialize([] {});
    object().setName("AdManager1");
    loadInterstitial();
    showBannerAd();
}

void AdManager1::showInterstitial() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
    } else {
        // Nothing is shown on this call; the advert requested here is for a later one.
        loadInterstitial();
    }
}

void AdManager1::loadInterstitial() {
    // The previous interstitial is left as it is: a load still running on it finishes unseen.
    interstitial = sdk().createInterstitial(interstitialAdId);
    interstitial->loadAd(lh::ads::AdRequest{});
    // The advert is held by a static and may outlive this manager, so the handlers keep a checked
    // reference instead of a bare pointer and do nothing once it is gone.
    lh::ComponentRef<AdManager1> self(this, "AdManager1");
    interstitial->onOpening.add([self](lh::ads::InterstitialAd& a) {
        if (auto* m = self.getIfAlive()) m->onInterstitialEvent(a);
    });
    interstitial->onClosed.add([self](lh::ads::InterstitialAd& a) {
        if (auto* m = self.getIfAlive()) m->onInterstitialCloseEvent(a);
    });
}

void AdManager1::showBannerAd() {
    // Each call builds a new banner and lets go of the previous one, even if that one was merely
    // hidden.
    bannerView = sdk().createBannerView(bannerAdId, lh::ads::AdSize::banner(),
                                        isOnTop ? lh::ads::AdPosition::Top : lh::ads::AdPosition::Bottom);
    bannerView->loadAd(lh::ads::AdRequest{});
}

void AdManager1::hideBannerAd() {
    if (bannerView) bannerView->hide();
}

void AdManager1::showRewardVideo() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) rewardBasedVideo->show();
}

bool AdManager1::isWifi_OR_Data_Availble() {
    auto r = lh::internetReachability();
    return r == lh::NetworkReachability::ViaCarrierData || r == lh::NetworkReachability::ViaLocalArea;
}

// The flag is read after the wait, so if several of these are pending, the first to finish sets it
// and the others end silently. No scene is loaded here.
lh::Sequence AdManager1::OpenMenuScene(float waitTime, bool IsFromXml) {
    co_await lh::seconds(waitTime);
    if (!IsMenuLoaded) {
        log().info(std::string("-------- CallToOpenMenuScene IsFromXml=") + (IsFromXml ? "True" : "False"));
        cancelInvoke("OpenMenuScene");
        IsMenuLoaded = true;
    }
}

void AdManager1::onInterstitialEvent(lh::ads::InterstitialAd&) { log().info("OnAdLoaded event received."); }

void AdManager1::onInterstitialCloseEvent(lh::ads::InterstitialAd&) { log().info("OnAdLoaded event received."); }

void AdManager1::onGUI() {
    if (!isDebug) return;
    // "Load Full" and "Load Video" are drawn but have nothing to do.
    lh::guiButton(*this, "Load Full", 20, 0, 100, 60);
    lh::guiButton(*this, "Load Video", 20, 80, 100, 60);
    // One call both draws the button and reports the press, so these run on every GUI pass while
    // the panel is on.
    if (lh::guiButton(*this, "Show Banner", 20, 160, 100, 60)) showBannerAd();
    if (lh::guiButton(*this, "Show Full", 200, 0, 100, 60)) showInterstitial();
    if (lh::guiButton(*this, "Show Video", 200, 80, 100, 60)) showRewardVideo();
    if (lh::guiButton(*this, "Hide Banner", 200, 160, 100, 60)) hideBannerAd();
}

// The link lists and the private members are left out. The last three operations have empty bodies
// but can still be looked up by name.
void AdManager1::reflect(lh::TypeBuilder<AdManager1>& t) {
    t.field("AllCommonUrl", &AdManager1::AllCommonUrl)
        .field("IsMenuLoaded", &AdManager1::IsMenuLoaded)
        .field("channelName", &AdManager1::channelName)
        .field("bannerAdId", &AdManager1::bannerAdId)
        .field("interstitialAdId", &AdManager1::interstitialAdId)
        .field("isDebug", &AdManager1::isDebug)
        .field("isOnTop", &AdManager1::isOnTop)
        .field("forreward", &AdManager1::forreward)
        .field("IsPortrait", &AdManager1::IsPortrait)
        .field("Hint", &AdManager1::Hint)
        .field("count", &AdManager1::count)
        .field("IconLoaded", &AdManager1::IconLoaded)
        .field("rewardVideoAdId", &AdManager1::rewardVideoAdId)
        .field("adscount", &AdManager1::adscount)
        .op("showInterstitial", &AdManager1::showInterstitial)
        .op("loadInterstitial", &AdManager1::loadInterstitial)
        .op("showBannerAd", &AdManager1::showBannerAd)
        .op("hideBannerAd", &AdManager1::hideBannerAd)
        .op("showRewardVideo", &AdManager1::showRewardVideo)
        .op("loadRewardVideo", &AdManager1::loadRewardVideo)
        .op("showBiGPromot", &AdManager1::showBiGPromot)
        .op("showadPromo", &AdManager1::showadPromo);
}

}  // namespace game
