// SPDX-License-Identifier: MIT
// SDL game controllers into the driving axes.
#include "engine/window/GamepadInput.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/input/DrivingAxes.h"

namespace lh {

// Turns one controller's state into key changes and driving axes. Device events only open or close
// the pad; buttons and sticks are polled in feed(), which compares them with what it handed over
// last time and sends just the differences. start() and loadMappings() can each bring up SDL's
// subsystem, sharing started_ so that it is counted once and close() gives it back once.
float GamepadInput::deadZone(float v, float zone) {
    const float a = std::fabs(v);
    if (a <= zone) return 0;
    // Rescaled so that output grows from zero at the zone's edge instead of jumping: with zone
    // 0.18, a stick at 0.59 gives 0.41 / 0.82 = 0.5.
    const float out = (a - zone) / (1 - zone);
    // The clamp matters at the negative end, where -32768 / 32767 is slightly beyond -1.
    return std::copysign(out > 1 ? 1 : out, v);
}

bool GamepadInput::start() {
    if (!started_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
        started_ = true;
    }
    // Also reached when loadMappings() has already started the subsystem, since that opens no pad.
    openFirst();
    return true;
}

void GamepadInput::close() {
    // The pad goes before its subsystem; the cleared members make a second close(), as from the
    // destructor, do nothing.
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
        // Does nothing while a pad is held, so a second one plugged in does not take over.
        openFirst();
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED && pad_ &&
               e.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_))) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        // Another pad still connected takes the lost one's place.
        openFirst();
    }
}

bool GamepadInput::loadMappings(const std::string& file, std::string& error) {
    // Marked as started here so that start() does not initialise it again; if this fails, the
    // mappings are still tried.
    if (!started_ && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) started_ = true;
    if (SDL_GameControllerAddMappingsFromFile(file.c_str()) < 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

namespace {
// The key each button is to the input.
std::string buttonKey(SDL_GameControllerButton b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return "GamepadA";
        case SDL_CONTROLLER_BUTTON_B: return "GamepadB";
        case SDL_CONTROLLER_BUTTON_X: return "GamepadX";
        case SDL_CONTROLLER_BUTTON_Y: return "GamepadY";
        case SDL_CONTROLLER_BUTTON_BACK: return "GamepadBack";
        case SDL_CONTROLLER_BUTTON_GUIDE: return "GamepadGuide";
        case SDL_CONTROLLER_BUTTON_START: return "GamepadStart";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "GamepadLeftStick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "GamepadRightStick";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "GamepadLeftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "GamepadRightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "GamepadDpadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "GamepadDpadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "GamepadDpadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "GamepadDpadRight";
        default: return "GamepadButton" + std::to_string(static_cast<int>(b));
    }
}
}  // namespace

void GamepadInput::feed(Engine& engine) {
    Input& in = engine.input();
    for (int i = 0; i < SDL_CONTROLLER_BUTTON_MAX; ++i) {
        const auto b = static_cast<SDL_GameControllerButton>(i);
        // Without a pad each button reads as up, so keys held when it was unplugged are released.
        const bool down = pad_ && SDL_GameControllerGetButton(pad_, b) != 0;
        if (down != buttons_[i]) in.setKey(buttonKey(b), down);
        buttons_[i] = down;
    }
    auto axis = [&](SDL_GameControllerAxis a) {
        return pad_ ? static_cast<float>(SDL_GameControllerGetAxis(pad_, a)) / 32767.0f : 0.0f;
    };
    // The stick as four keys for the menus: pushed past 0.6 it presses, back under 0.3 it lets go.
    const float x = axis(SDL_CONTROLLER_AXIS_LEFTX), y = axis(SDL_CONTROLLER_AXIS_LEFTY);
    // SDL's vertical axis grows downwards, hence -y for up; the order matches names and stick_.
    const float push[4] = {-y, y, -x, x};
    const char* names[4] = {"GamepadStickUp", "GamepadStickDown", "GamepadStickLeft", "GamepadStickRight"};
    for (int i = 0; i < 4; ++i) {
        // Between the thresholds the last state stays: 0.45 keeps a pressed key down but does not
        // press a released one.
        const bool down = stick_[i] ? push[i] > 0.3f : push[i] > 0.6f;
        if (down != stick_[i]) in.setKey(names[i], down);
        stick_[i] = down;
    }
    // Only after the loops above, which must still release the keys of a lost pad.
    if (!pad_) return;
    // The handbrake and the other buttons reach the driving through the player's bindings.
    DrivingInput d;
    d.steer = deadZone(x);
    d.throttle = deadZone(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.05f);
    d.brake = deadZone(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.05f);
    // A pad at rest sets no source this frame.
    if (d.steer == 0 && d.throttle == 0 && d.brake == 0) return;
    if (auto* axes = engine.subsystem<DrivingAxes>()) axes->setSource("gamepad", d);
}

}  // namespace lh
