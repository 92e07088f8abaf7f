// SPDX-License-Identifier: MIT
// The main menu. The rotation of the house adverts runs on this component for as long as the menu
// scene lives, whichever panel is showing; only a menu opened on its main panel starts it.
#include "game/flow/MainUI.h"

#include "engine/core/Engine.h"
#include "engine/data/Settings.h"
#include "engine/scene/AssetFields.h"
#include "engine/scene/Material.h"
#include "engine/services/OpenUrl.h"
#include "engine/services/Quit.h"
#include "engine/services/UrlEncoding.h"
#include "game/ads/AdManager1.h"
#include "game/ads/AdRotation.h"
#include "game/flow/PlayUI.h"

namespace game {

// Static, so the value outlives the menu scene; start() sets it back to 1 before a new rotation is
// handed it.
int MainUI::adCounter = 1;

// The static flag PlayUI::levelselectionOn carries the choice across the scene load:
// PlayUI::onNext sets it to 1 before loading, and this method reads it once as the menu starts.
void MainUI::start() {
    adCounter = 1;
    if (PlayUI::levelselectionOn == 1) {
        // Back from a level with Next: straight to level selection, and no advert rotation.
        mainPanel->setActive(false);
        colorPanel->setActive(false);
        LevelselectionPanel->setActive(true);
    } else {
        mainPanel->setActive(true);
        LevelselectionPanel->setActive(false);
        startSequence("adCounterr", adCounterr());
    }
    // Cleared once used. The static would otherwise stay 1, and a later menu start would open on
    // level selection with no advert rotation.
    PlayUI::levelselectionOn = 0;
}

// Only binds the three panels and the static counter to the sequence; the stepping itself is in
// rotateAdverts.
lh::Sequence MainUI::adCounterr() { return rotateAdverts(Ad1, Ad2, Ad3, adCounter); }

// The way to a level runs main panel, garage, level selection. Each handler hides the panel it
// leaves and shows its neighbour, so a panel added between them needs both sides changed.
void MainUI::onPlay() {
    mainPanel->setActive(false);
    colorPanel->setActive(true);
}

void MainUI::SetTruckColor(int i) {
    // An index outside the paints on offer raises a missing reference before the material is
    // touched, so the truck keeps its paint.
    auto paint = TruckColors[i].sharedOrThrow();
    TruckMat->setMainTexture(std::move(paint));
}

void MainUI::onNextColorSelected() {
    colorPanel->setActive(false);
    LevelselectionPanel->setActive(true);
}

void MainUI::onBackLevelSelection() {
    LevelselectionPanel->setActive(false);
    colorPanel->setActive(true);
}

void MainUI::onBack() { startSequence("fromGarageToMenu", fromGarageToMenu()); }

// Runs as a sequence because it has to wait: the loading panel covers the 3 seconds between the
// garage going and the main panel coming.
lh::Sequence MainUI::fromGarageToMenu() {
    colorPanel->setActive(false);
    AdManager1::instance->showInterstitial();
    loadingpanel->setActive(true);
    // The wait counts scaled time, so it would not end while the clock is stopped. That is why
    // PlayUI sets the scale to 1 before it leaves a level.
    co_await lh::seconds(3);
    loadingpanel->setActive(false);
    mainPanel->setActive(true);
}

void MainUI::onExit() { ExitPanel->setActive(true); }

// Reached from the confirmation panel that onExit shows; onExit itself does not quit.
void MainUI::onExitYes() { lh::quitApplication(engine()); }

void MainUI::onExitNO() { ExitPanel->setActive(false); }

std::string MainUI::storePage(const std::string& path, const std::string& idSetting) const {
    std::string address = settings().getString("store.address");
    std::string id = settings().getString(idSetting);
    // Both settings go through one check, the address first, so with both missing only the address
    // is logged. The c_str() gives the two pairs the same type, which the braced list needs.
    for (auto [key, value] : {std::pair{"store.address", &address}, std::pair{idSetting.c_str(), &id}}) {
        if (value->empty()) {
            log().error(std::string("MainUI: the setting ") + key + " is not set; the store page is not opened");
            return {};
        }
    }
    while (!address.empty() && address.back() == '/') address.pop_back();
    // The base has lost its trailing slashes and the paths passed in begin with one, so a base
    // ending in two slashes still joins with exactly one.
    return lh::withQuery(address + path, {{"id", id}});
}

void MainUI::openLink(const std::string& url) {
    // An empty address means storePage has already logged the reason, so nothing more is said
    // here.
    if (url.empty()) return;
    auto* opener = engine().subsystem<lh::OpenUrl>();
    if (!opener) {
        log().error("MainUI: no URL opener on this platform");
        return;
    }
    opener->open(url);
}

void MainUI::onRateUs() { openLink(storePage("/store/apps/details", "store.packageId")); }

void MainUI::MoreGames() { openLink(storePage("/store/apps/developer", "store.developerName")); }

void MainUI::reflect(lh::TypeBuilder<MainUI>& t) {
    t.field("mainPanel", &MainUI::mainPanel)
        .field("LevelselectionPanel", &MainUI::LevelselectionPanel)
        .field("loadingpanel", &MainUI::loadingpanel)
        .field("TruckMat", &MainUI::TruckMat)
        .field("TruckColors", &MainUI::TruckColors)
        .field("colorPanel", &MainUI::colorPanel)
        .field("Ad1", &MainUI::Ad1)
        .field("Ad2", &MainUI::Ad2)
        .field("Ad3", &MainUI::Ad3)
        .field("ExitPanel", &MainUI::ExitPanel)
        .op("onPlay", &MainUI::onPlay)
        .op("SetTruckColor", &MainUI::SetTruckColor)
        .op("onNextColorSelected", &MainUI::onNextColorSelected)
        .op("onBackLevelSelection", &MainUI::onBackLevelSelection)
        .op("onBack", &MainUI::onBack)
        .op("onExit", &MainUI::onExit)
        .op("onExitYes", &MainUI::onExitYes)
        .op("onExitNO", &MainUI::onExitNO)
        .op("onRateUs", &MainUI::onRateUs)
        .op("MoreGames", &MainUI::MoreGames)
        .op("OnAd1", &MainUI::OnAd1)
        .op("OnAd2", &MainUI::OnAd2)
        .op("OnAd3", &MainUI::OnAd3);
}

}  // namespace game
