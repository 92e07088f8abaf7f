// SPDX-License-Identifier: MIT
// Dark marks a sliding tyre leaves on the ground: short strips laid end to end where a wheel slid,
// fading out over `fadeSeconds`. A fixed ring holds them, so a long skid overwrites its oldest
// marks and the count never grows past kCapacity. Marks are in world space: the object that holds
// them (usually the truck) may move without taking them along.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/DrawnComponent.h"

namespace lh {

class TyreMarks : public DrawnComponent {
public:
    static constexpr int kCapacity = 128;

    struct Mark {
        Vec3 from, to;       // the strip's ends on the ground
        float strength = 1;  // 0..1: how dark it was laid
        float age = 0;       // seconds since it was laid
    };

    float fadeSeconds = 20;  // a mark is gone this long after it was laid
    float width = 0.4f;      // metres across a strip

    void accept(FrameVisitor& frame) const override { frame.visit(*this); }
    void update() override;

    // Lays a strip from `from` to `to`; the oldest one gives way when the ring is full.
    void lay(const Vec3& from, const Vec3& to, float strength);
    // Ages every mark by dt seconds; those past fadeSeconds are gone.
    void advance(float dt);
    void clear() { count_ = 0; }
    int count() const { return count_; }
    // Mark i of count(), the oldest first.
    const Mark& mark(int i) const { return ring_[static_cast<size_t>((head_ + i) % kCapacity)]; }
    // How dark mark i shows now, 0..1 (fading with its age).
    float opacity(int i) const;

    static void reflect(TypeBuilder<TyreMarks>& t) {
        t.field("fadeSeconds", &TyreMarks::fadeSeconds).field("width", &TyreMarks::width);
    }

private:
    std::array<Mark, kCapacity> ring_{};
    int head_ = 0;  // the oldest mark
    int count_ = 0;
};

}  // namespace lh
