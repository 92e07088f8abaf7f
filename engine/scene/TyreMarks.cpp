// SPDX-License-Identifier: MIT
#include "engine/scene/TyreMarks.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace lh {

void TyreMarks::update() { advance(engine().time().deltaTime()); }

void TyreMarks::lay(const Vec3& from, const Vec3& to, float strength) {
    Mark m{from, to, std::clamp(strength, 0.0f, 1.0f), 0.0f};
    if (count_ < kCapacity) {
        ring_[static_cast<size_t>((head_ + count_) % kCapacity)] = m;
        ++count_;
    } else {
        ring_[static_cast<size_t>(head_)] = m;
        head_ = (head_ + 1) % kCapacity;
    }
}

void TyreMarks::advance(float dt) {
    if (dt <= 0) return;
    for (int i = 0; i < count_; ++i) ring_[static_cast<size_t>((head_ + i) % kCapacity)].age += dt;
    // The ring is oldest first, so the faded marks are all at its head.
    while (count_ > 0 && ring_[static_cast<size_t>(head_)].age >= fadeSeconds) {
        head_ = (head_ + 1) % kCapacity;
        --count_;
    }
}

float TyreMarks::opacity(int i) const {
    const Mark& m = mark(i);
    if (fadeSeconds <= 0) return 0;
    // Full for the first half of its life, then fading to nothing.
    const float left = 1.0f - m.age / fadeSeconds;
    return m.strength * std::clamp(left * 2.0f, 0.0f, 1.0f);
}

}  // namespace lh
