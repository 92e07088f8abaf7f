// SPDX-License-Identifier: MIT
// The game's one owner of the banner and the interstitial adverts. The first manager to be
// created registers itself and survives every scene load; any later copy destroys itself at once.
// The flow points call showInterstitial() and go on at once: nothing waits for an advert.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace lh::ads {
class BannerView;
class InterstitialAd;
class RewardedAd;
class MobileAds;
}  // namespace lh::ads

namespace game {

class AdManager1 : public lh::Component {
public:
    enum class ChannelName : int { Orlwick = 0, Mistrane = 1, Lodbery = 2 };

    static lh::ComponentRef<AdManager1> instance;
    static std::shared_ptr<lh::ads::RewardedAd> rewardBasedVideo;  // nothing assigns it

    // Scene settings, with the defaults of a new manager.
    std::string AllCommonUrl;
    bool IsMenuLoaded = false;
    ChannelName channelName = ChannelName::Orlwick;
    std::string bannerAdId;
    std::string interstitialAdId;
    bool isDebug = false;
    bool isOnTop = false;
    // Declared for the scenes; no operation reads them.
    bool forreward = false;
    bool IsPortrait = false;
    bool Hint = false;
    int count = 0;
    std::vector<std::string> MgImgLinkList, MgLinkToList, IconLinkList, IconToList, LandLinkList, LandToList;
    bool IconLoaded = false;
    std::string rewardVideoAdId;
    int adscount = 0;

    void awake() override;
    void onEnable() override;
    void start() override;
    void onGUI() override;

    void showInterstitial();
    void loadInterstitial();
    void showBannerAd();
    void hideBannerAd();
    void showRewardVideo();
    void loadRewardVideo() {}
    void showBiGPromot() {}
    void showadPromo() {}
    bool isWifi_OR_Data_Availble();
    lh::Sequence OpenMenuScene(float waitTime, bool IsFromXml);

    static void reflect(lh::TypeBuilder<AdManager1>& t);
    static void resetStatics();  // a new process

private:
    void onInterstitialEvent(lh::ads::InterstitialAd& sender);
    void onInterstitialCloseEvent(lh::ads::InterstitialAd& sender);
    lh::ads::MobileAds& sdk();

    bool IsMenuAdOpened = false;
    std::string showRewardedVideoText = "Show Rewarded Video";
    std::string gameId;

    static std::shared_ptr<lh::ads::BannerView> bannerView;
    static std::shared_ptr<lh::ads::InterstitialAd> interstitial;
};

}  // namespace game
