// SPDX-License-Identifier: MIT
// The base of the collider components: a shape on an object that belongs to the nearest RigidBody
// above it (or on it), or stands still in the world when there is none. A trigger collider only
// reports entries; a solid one collides and reports contact-stays. Its surface says what it does
// to tyres and bodies (its record in engine/scene/Surface.h): a fluid one is passed through, slows what is in it and
// still reports contact-stays.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Surface.h"

namespace lh {

struct BuiltShape;

class Collider : public Component {
public:
    Vec3 center;  // offset of the shape in the object's own frame (scaled with the object)
    bool isTrigger = false;
    Surface surface = Surface::Default;

    void onEnable() override;
    void onDisable() override;

    // The Bullet shape for an object of world scale `scale` (absolute values). A concave shape is
    // only made when `allowConcave` (static and kinematic owners); moving bodies get a hull.
    virtual BuiltShape buildShape(Vec3 scale, bool allowConcave) const = 0;
};

}  // namespace lh
