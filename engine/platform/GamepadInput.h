// Game controllers through SDL: the first connected pad drives the truck (left stick steers, the
// right trigger is the throttle, the left one the brake, A the handbrake) as the "gamepad"
// source of the driving axes, and its Start, Back and Y buttons act as the keys "GamepadStart",
// "GamepadBack" and "GamepadY" for key bindings. Pads plugged in or out while playing are
// picked up from SDL's device events.
#pragma once

#include <SDL.h>  // SDL_GameController, SDL_Event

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
    void close();
    void onSdlEvent(const SDL_Event& e);
    // This frame's stick, triggers and buttons into the engine's input; call before its frame.
    void feed(Engine& engine);
    bool connected() const { return pad_ != nullptr; }

    // Stick dead zone, as a share of full travel.
    static float deadZone(float v, float zone = 0.18f);

private:
    void openFirst();

    SDL_GameController* pad_ = nullptr;
    bool started_ = false;
    bool start_ = false, back_ = false, y_ = false;  // button states handed to the input as keys
};

}  // namespace lh
