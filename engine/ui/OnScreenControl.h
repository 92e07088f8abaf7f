// SPDX-License-Identifier: MIT
// An on-screen driving control — a pedal, a steering arrow, the handbrake — on an object with a
// UiButton: while a finger holds the button, the control pushes its driving axis. Each control
// is its own source of the driving axes, so a held pedal and a held arrow work together.
//
//     {"type": "OnScreenControl", "axis": "throttle"}     // "brake", "left", "right", "handbrake"
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiFields.h"

namespace lh {

enum class DrivingAxis : int { Throttle = 0, Brake = 1, Left = 2, Right = 3, Handbrake = 4 };
template <> struct EnumNames<DrivingAxis> {
    static constexpr const char* names[] = {"throttle", "brake", "left", "right", "handbrake"};
};
template <> struct FieldTraits<DrivingAxis> : NamedEnumTraits<DrivingAxis> {};

class OnScreenControl : public Component {
public:
    DrivingAxis axis = DrivingAxis::Throttle;
    float amount = 1;  // 0..1: how far the axis goes while the control is held

    void start() override;
    // Reads the button the UI marked held this frame; the driving axes take it at the next frame.
    void update() override;
    // Whether the control is pushing its axis now.
    bool pressing() const;

    static void reflect(TypeBuilder<OnScreenControl>& t) {
        t.field("axis", &OnScreenControl::axis).field("amount", &OnScreenControl::amount);
    }

private:
    std::string source_;  // its name among the driving axes' sources, made once
};

}  // namespace lh
