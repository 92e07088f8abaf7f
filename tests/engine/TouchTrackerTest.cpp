// SPDX-License-Identifier: MIT
// The touch list built from pointer events: phases frame by frame, pixel positions from the
// bottom-left, finger ids and list order, the mouse as a finger, cancellation, and the SDL feed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/input/SdlTouchFeed.h"
#include "engine/input/TouchTracker.h"

namespace {

using lh::TouchPhase;

// There is no default case, so a compiler that checks switches over enums can point out a phase
// added later. The "?" is for a value outside the enum. The spelling "cancelled" is what the
// expected strings use.
const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "cancelled";
    }
    return "?";
}

// "id:phase@x,y" for each touch of the frame, in list order.
std::string describe(const std::vector<lh::Touch>& touches) {
    std::string s;
    for (const lh::Touch& t : touches) {
        if (!s.empty()) s += " ";
        // The casts cut off the fraction, so the tests choose positions that fall on whole pixels;
        // 99.9 would print as 99.
        s += std::to_string(t.fingerId) + ":" + phaseName(t.phase) + "@" +
             std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y));
    }
    return s;
}

// The events arrive before the frame begins, and expected is the whole touch list right after it
// has begun. An empty string expects no touches.
struct Frame {
    std::function<void(lh::TouchTracker&)> events;
    std::string expected;
};

// Runs frames on a 1000 × 500 screen, checking the list the tracker hands to Input each frame.
void play(const std::vector<Frame>& frames) {
    lh::TouchTracker tracker;
    lh::Input input;
    // Event positions run from 0 to 1 and are scaled by this size, with y turned over: (0.1, 0.2)
    // becomes x 100 and y 500 - 100 = 400.
    input.screenWidth = 1000;
    input.screenHeight = 500;
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // A row with nullptr is a frame without events; calling an empty std::function would
        // throw.
        if (frames[i].events) frames[i].events(tracker);
        // Runs even when nothing happened, because this step is what turns began into stationary
        // and drops a touch that ended in the frame before.
        tracker.beginFrame(input);
        EXPECT_EQ(describe(input.touches()), frames[i].expected);
        EXPECT_EQ(describe(tracker.touches()), frames[i].expected);
    }
}

TEST(TouchTrackerTest, OneFingerGoesThroughEveryPhaseWithYFromTheBottom) {
    // The device's id 77 is listed as finger 0. The lift carries a position of its own, and y 0.0
    // is the top edge, so the touch ends at 700, 500.
    play({
        {[](auto& t) { t.fingerDown(77, 0.1f, 0.2f); }, "0:began@100,400"},
        {nullptr, "0:stationary@100,400"},
        {[](auto& t) { t.fingerMotion(77, 0.5f, 0.9f); }, "0:moved@500,50"},
        {nullptr, "0:stationary@500,50"},
        // Motion events that end where the finger was count as no move.
        {[](auto& t) {
             // The finger goes to 600 and back to 500 between two frames. Moved depends on where
             // it stands at the frame, not on how many events came.
             t.fingerMotion(77, 0.6f, 0.9f);
             t.fingerMotion(77, 0.5f, 0.9f);
         },
         "0:stationary@500,50"},
        {[](auto& t) { t.fingerUp(77, 0.7f, 0.0f); }, "0:ended@700,500"},
        {nullptr, ""},
    });
}

TEST(TouchTrackerTest, ATapWithinOneFrameStillBeginsAndEnds) {
    play({
        {[](auto& t) {
             // All three events come before one frame. A touch has one phase per frame, so the end
             // waits for the next frame and code that looks once a frame sees both. The position
             // is already the latest one, 600, when the touch begins.
             t.fingerDown(5, 0.5f, 0.5f);
             t.fingerMotion(5, 0.6f, 0.5f);
             t.fingerUp(5, 0.6f, 0.5f);
         },
         "0:began@600,250"},
        {nullptr, "0:ended@600,250"},
        {nullptr, ""},
    });
}

TEST(TouchTrackerTest, FingersKeepTheirOrderAndIdsAndTheNextFingerTakesTheFirstFreeId) {
    // Device ids 900 and 901 become 0 and 1. When 900 is gone, 902 takes the free id 0 but joins
    // the end of the list, so the list runs from the oldest touch to the newest and not by id.
    play({
        {[](auto& t) { t.fingerDown(900, 0.1f, 0.0f); }, "0:began@100,500"},
        {[](auto& t) { t.fingerDown(901, 0.2f, 0.0f); }, "0:stationary@100,500 1:began@200,500"},
        {[](auto& t) {
             t.fingerUp(900, 0.1f, 0.0f);
             t.fingerMotion(901, 0.3f, 0.0f);
         },
         "0:ended@100,500 1:moved@300,500"},
        // The second finger comes to the first place without beginning again.
        {nullptr, "1:stationary@300,500"},
        {[](auto& t) { t.fingerDown(902, 0.4f, 0.0f); }, "1:stationary@300,500 0:began@400,500"},
    });
}

TEST(TouchTrackerTest, EventsOfFingersItNeverSawGoDownAreIgnored) {
    play({
        {[](auto& t) {
             // A motion or an up without a down has no touch to change, and must not create one.
             t.fingerMotion(3, 0.5f, 0.5f);
             t.fingerUp(4, 0.5f, 0.5f);
         },
         ""},
        {[](auto& t) {
             t.mouseMotion(0.5f, 0.5f);
             t.mouseUp(0.5f, 0.5f);
         },
         ""},
    });
}

TEST(TouchTrackerTest, TheLeftMouseButtonIsAFingerThatMovesOnlyWhileHeld) {
    play({
        {[](auto& t) { t.mouseDown(0.25f, 0.5f); }, "0:began@250,250"},
        {[](auto& t) { t.mouseMotion(0.5f, 0.5f); }, "0:moved@500,250"},
        {[](auto& t) {
             // The motion after the release comes in the same frame, yet the touch still ends at
             // 500, 250 and is not dragged to 900, 50.
             t.mouseUp(0.5f, 0.5f);
             t.mouseMotion(0.9f, 0.9f);
         },
         "0:ended@500,250"},
        {[](auto& t) { t.mouseMotion(0.1f, 0.1f); }, ""},
    });
}

TEST(TouchTrackerTest, LosingFocusCancelsTouchesSeenAndDropsTouchesNotYetSeen) {
    play({
        {[](auto& t) { t.fingerDown(1, 0.1f, 0.0f); }, "0:began@100,500"},
        {[](auto& t) {
             // Finger 1 was already listed, so it has to be seen as cancelled. Finger 2 went down
             // after the last frame and vanishes without a trace, so nobody gets a cancel for a
             // touch that did not begin. The later motion of finger 1 is then ignored.
             t.fingerDown(2, 0.2f, 0.0f);
             t.cancelAll();
         },
         "0:cancelled@100,500"},
        {[](auto& t) { t.fingerMotion(1, 0.3f, 0.0f); }, ""},
    });
}

TEST(TouchTrackerTest, ADownFromAFingerStillHeldEndsTheOldTouch) {
    // The up of the first press was lost; the new press is a new touch.
    play({
        {[](auto& t) { t.mouseDown(0.1f, 0.0f); }, "0:began@100,500"},
        {[](auto& t) { t.mouseDown(0.2f, 0.0f); }, "0:ended@100,500 1:began@200,500"},
        {nullptr, "1:stationary@200,500"},
    });
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y downwards, while the
// mouse helpers below take whole window coordinates.
SDL_Event fingerEvent(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event mouseButton(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

TEST(SdlTouchFeedTest, FingersAndTheMouseFeedTouchesAndMadeUpCopiesAreSkipped) {
    lh::SdlTouchFeed feed;
    feed.setWindowSize(640, 360);  // window coordinates; the screen below is twice that in pixels
    lh::Input input;
    input.screenWidth = 1280;
    input.screenHeight = 720;

    // 0.5 of 1280 is 640, and 0.25 down from the top of 720 is 540. The mouse copy at 320, 90 is
    // the same point in window coordinates, so counting it would put a second touch on top of the
    // first.
    feed.onSdlEvent(fingerEvent(SDL_FINGERDOWN, 12, 40, 0.5f, 0.25f));
    feed.onSdlEvent(
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 320, 90));  // copy of the finger
    feed.onSdlEvent(fingerEvent(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.9f, 0.9f));      // copy of a mouse press
    feed.onSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 10, 10));      // not the left button
    feed.beginFrame(input);
    EXPECT_EQ(describe(input.touches()), "0:began@640,540");

    // 160 of 640 and 90 of 360 are both a quarter, which gives 320, 540. The real mouse has id 0
    // for its device, and its touch is listed after the finger because it began later.
    feed.onSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 160, 90));
    feed.onSdlEvent(fingerEvent(SDL_FINGERMOTION, 12, 40, 0.75f, 0.25f));
    feed.beginFrame(input);
    EXPECT_EQ(describe(input.touches()), "0:moved@960,540 1:began@320,540");

    feed.onSdlEvent(mouseMotion(0, 320, 180));
    feed.onSdlEvent(fingerEvent(SDL_FINGERUP, 12, 40, 0.75f, 0.25f));
    feed.beginFrame(input);
    EXPECT_EQ(describe(input.touches()), "0:ended@960,540 1:moved@640,360");

    // The finger ended in the frame before, so only the mouse is left to cancel. It is listed as
    // cancelled for one frame and then dropped, like an ended touch.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed.onSdlEvent(focus);
    feed.beginFrame(input);
    EXPECT_EQ(describe(input.touches()), "1:cancelled@640,360");
    feed.beginFrame(input);
    EXPECT_EQ(describe(input.touches()), "");
}

TEST(SdlTouchFeedTest, MouseEventsWaitForAWindowSize) {
    lh::SdlTouchFeed feed;
    lh::Input input;
    // Without a window size there is nothing to divide 10, 10 by, so the press gives no touch.
    feed.onSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 10, 10));
    feed.beginFrame(input);
    EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
