// SPDX-License-Identifier: MIT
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

    // Inside the GUI frame (an ImmediateGui overlay): draws the adverts.
    void draw();
    // Whether an interstitial covers the screen now.
    bool interstitialShown() const;
    // A mouse button or finger let go at (x, y) in window points on a window of that size: the
    // close button closes the interstitial, its install button opens it. Returns whether the
    // release was the advert's (always, while an interstitial is up).
    bool pointerReleased(float x, float y, float windowWidth, float windowHeight);

    struct Rect {
        float x0, y0, x1, y1;
        bool contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    };
    // Where an interstitial's buttons are on a window of this size, in points.
    static Rect closeButton(float windowWidth, float windowHeight);
    static Rect installButton(float windowWidth, float windowHeight);

    // Advert pixels per SDK point on a screen of this size: phones are laid out for about 360
    // points on their short side.
    static float pointScale(float screenWidth, float screenHeight);

private:
    Engine& engine_;
};

}  // namespace lh
