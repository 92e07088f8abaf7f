// SPDX-License-Identifier: MIT
// The start scene's splash: the title and subtitle the scene gives it and a loading bar that fills
// over `seconds` of scaled time, drawn in the immediate-mode GUI pass.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace lh {

class SplashScreen : public Component {
public:
    std::string title;
    std::string subtitle;
    float seconds = 7.0f;

    void start() override;
    void onGUI() override;
    float progress() const;

    static void reflect(TypeBuilder<SplashScreen>& t) {
        t.field("title", &SplashScreen::title)
            .field("subtitle", &SplashScreen::subtitle)
            .field("seconds", &SplashScreen::seconds);
    }

private:
    double startedAt_ = 0;
};

}  // namespace lh
