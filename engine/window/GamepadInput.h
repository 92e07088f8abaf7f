// SPDX-License-Identifier: MIT
// Game controllers through SDL: the first connected pad drives the truck (left stick steers, the
// right trigger is the throttle, the left one the brake) as the "gamepad" source of the driving
// axes; every button is a key of the input ("GamepadA", "GamepadStart", "GamepadDpadUp"…) for the
// player's bindings and the menus, and the left stick pushed far is "GamepadStickUp" … for moving
// through menus. SDL's controller database (gamecontrollerdb.txt) is read when present, so pads
// SDL does not know by itself work too. Pads plugged in or out while playing are picked up from
// SDL's device events.
#pragma once

#include <SDL.h>  // SDL_GameController, SDL_Event

#include <string>

namespace lh {

class Engine;

class GamepadInput {
public:
    GamepadInput() = default;
    ~GamepadInput() { close(); }
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // Starts SDL's controller subsystem and opens a pad already plugged in; false when SDL has
    // none (the game then runs on the keyboard alone).
    bool start();
    // Adds the mappings of an SDL controller database file; false (and `error`) when it cannot be
    // read. Called before start() or while running (pads already open are not re-read).
    bool loadMappings(const std::string& file, std::string& error);
    void close();
    void onSdlEvent(const SDL_Event& e);
    // This frame's stick, triggers and buttons into the engine's input; call before its frame.
    void feed(Engine& engine);

    // Stick dead zone, as a share of full travel.
    static float deadZone(float v, float zone = 0.18f);

private:
    void openFirst();

    SDL_GameController* pad_ = nullptr;
    bool started_ = false;
    bool buttons_[SDL_CONTROLLER_BUTTON_MAX] = {};  // button states handed to the input as keys
    bool stick_[4] = {};                            // left stick pushed up, down, left, right
};

}  // namespace lh
