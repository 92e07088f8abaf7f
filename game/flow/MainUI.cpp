// The main menu.
#include "game/flow/MainUI.h"

namespace game {

int MainUI::adCounter = 1;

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
        .field("ExitPanel", &MainUI::ExitPanel);
}

}  // namespace game
