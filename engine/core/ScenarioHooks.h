// What the scenario runner asks of subsystems that live outside the core: each subsystem fills in
// the hooks it serves when it is installed. An empty hook makes the expression or command that
// needs it fail with "not available yet".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace lh {

class Engine;
class Object;

struct ScenarioHooks {
    // UI: the fill amount of the image on an object; pressing the button on an object (returns an
    // error text when it cannot be pressed).
    std::function<std::optional<float>(Object&)> fill;
    std::function<std::optional<std::string>(Object&)> click;
    // Physics: the world-space box around the colliders on an object and its children (for
    // `drop`), and the hook that zeroes the velocities of the object's bodies after `place`/`drop`.
    struct Bounds {
        Vec3 min, max;
    };
    std::function<std::optional<Bounds>(Object&)> colliderBounds;
    std::function<void(Object&)> zeroVelocities;
    // Advertising: a counter by name ("interstitial.loads", "net2.failures"…).
    std::function<std::optional<double>(std::string_view)> adsCounter;
    // Sharing: "sent" as a number, "subject"/"text" of the last one sent.
    std::function<std::optional<std::string>(std::string_view)> share;
};

}  // namespace lh
