// SPDX-License-Identifier: MIT
// The house-advert rotation shared by the main menu and the exit panel: three panels shown one at
// a time for 3 seconds each, over and over, with the phase kept in the owner's counter.
#pragma once

#include "engine/core/Refs.h"
#include "engine/core/Sequence.h"

namespace game {

// The rotation as a delayed sequence, to be started on the owner's own component. The first panel
// is up (and the counter at 2) before the starting call returns. `counter` must outlive it (the
// owners pass their class's static).
lh::Sequence rotateAdverts(lh::ObjectRef ad1, lh::ObjectRef ad2, lh::ObjectRef ad3, int& counter);

}  // namespace game
