// The main menu of the menu scene: main panel, the paint garage, level selection, loading and the
// exit confirmation, the store links, and the rotation of the three house-advert panels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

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

    static void reflect(lh::TypeBuilder<MainUI>& t);
};

}  // namespace game
