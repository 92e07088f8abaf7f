// Draws the simulated advert SDKs' adverts over the game in the window: each visible banner as a
// 320x50 panel (scaled with the screen, as a phone's density would) at its top or bottom edge,
// and an interstitial on screen as a full-screen advert with a close button. Our own house-style
// pictures stand in for the network's creatives. The game goes on underneath.
#pragma once

namespace lh {

class Engine;

class AdOverlay {
public:
    explicit AdOverlay(Engine& engine) : engine_(engine) {}

    // Inside the GUI frame (an ImmediateGui overlay): draws and handles the close button.
    void draw();
    // Whether an interstitial covers the screen now.
    bool interstitialShown() const;

    // Advert pixels per SDK point on a screen of this size: phones are laid out for about 360
    // points on their short side.
    static float pointScale(float screenWidth, float screenHeight);

private:
    Engine& engine_;
};

}  // namespace lh
