// SDL game controllers into the driving axes.
#include "engine/platform/GamepadInput.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/input/DrivingAxes.h"

namespace lh {

// Feeds one SDL game controller into the engine. start() and the device events decide which pad is
// open, and feed() reads it once a frame: buttons become key changes, while stick and triggers
// pass through the dead zone into the driving axes.
float GamepadInput::deadZone(float v, float zone) {
    const float a = std::fabs(v);
    if (a <= zone) return 0;
    // Rescales what lies beyond the zone so that output grows from 0 without a jump: with a zone
    // of 0.18, 0.59 gives 0.41 / 0.82 = 0.5.
    const float out = (a - zone) / (1 - zone);
    return std::copysign(out > 1 ? 1 : out, v);
}

bool GamepadInput::start() {
    // SDL counts subsystem starts, so the flag pairs one start with one quit.
    if (!started_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
        started_ = true;
    }
    openFirst();
    return true;
}

void GamepadInput::close() {
    // The pad must be closed before its subsystem quits.
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

void GamepadInput::openFirst() {
    if (pad_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && (pad_ = SDL_GameControllerOpen(i)) != nullptr) return;
}

void GamepadInput::onSdlEvent(const SDL_Event& e) {
    if (!started_) return;
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        openFirst();
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED && pad_ &&
               e.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_))) {
        // Only the loss of the pad in use gets here; another one already plugged in takes over.
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        openFirst();
    }
}

void GamepadInput::feed(Engine& engine) {
    Input& in = engine.input();
    auto button = [&](bool& state, SDL_GameControllerButton b, const char* key) {
        // With no pad a button reads as up, so unplugging one with Start held still releases the
        // key.
        const bool down = pad_ && SDL_GameControllerGetButton(pad_, b) != 0;
        if (down != state) in.setKey(key, down);
        state = down;
    };
    button(start_, SDL_CONTROLLER_BUTTON_START, "GamepadStart");
    button(back_, SDL_CONTROLLER_BUTTON_BACK, "GamepadBack");
    button(y_, SDL_CONTROLLER_BUTTON_Y, "GamepadY");
    if (!pad_) return;
    auto axis = [&](SDL_GameControllerAxis a) {
        return static_cast<float>(SDL_GameControllerGetAxis(pad_, a)) / 32767.0f;
    };
    DrivingInput d;
    d.steer = deadZone(axis(SDL_CONTROLLER_AXIS_LEFTX));
    d.throttle = deadZone(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.05f);
    d.brake = deadZone(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.05f);
    d.handbrake = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A) != 0;
    if (d.steer == 0 && d.throttle == 0 && d.brake == 0 && !d.handbrake) return;
    if (auto* axes = engine.subsystem<DrivingAxes>()) axes->setSource("gamepad", d);
}

}  // namespace lh
