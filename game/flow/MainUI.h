// SPDX-License-Identifier: MIT
// The main menu of the menu scene: main panel, the paint garage, level selection, loading and the
// exit confirmation, the store links, and the rotation of the three house-advert panels.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/scene/AssetFields.h"

namespace game {

class MainUI : public lh::Component {
public:
    static int adCounter;  // phase of the menu's advert rotation

    lh::ObjectRef mainPanel;
    lh::ObjectRef LevelselectionPanel;
    lh::ObjectRef loadingpanel;
    lh::MaterialRef TruckMat;
    lh::TextureList TruckColors;
    lh::ObjectRef colorPanel;
    lh::ObjectRef Ad1, Ad2, Ad3;
    lh::ObjectRef ExitPanel;

    // The menu start, once each time the menu scene starts.
    void start() override;

    // Button handlers, bound in the menu scene.
    void onPlay();
    void SetTruckColor(int i);
    void onNextColorSelected();
    void onBackLevelSelection();
    void onBack();
    void onExit();
    void onExitYes();
    void onExitNO();
    void onRateUs();
    void MoreGames();
    void OnAd1() {}
    void OnAd2() {}
    void OnAd3() {}

    static void reflect(lh::TypeBuilder<MainUI>& t);

private:
    lh::Sequence adCounterr();
    lh::Sequence fromGarageToMenu();
    // The store's page at `path` with the query id = the setting `idSetting`; empty (with an
    // error line) when the store address or the id is not set.
    std::string storePage(const std::string& path, const std::string& idSetting) const;
    void openLink(const std::string& url);
};

}  // namespace game
