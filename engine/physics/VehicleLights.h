// SPDX-License-Identifier: MIT
// The brake and reversing lamps of a vehicle (a VehicleController on the same object): the
// `brakeLamps` object shows while the driver brakes, `reverseLamps` while the driver backs up
// (the brake held below walking pace). Either may be left empty. Sounds read the same state.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace lh {

class VehicleLights : public Component {
public:
    ObjectRef brakeLamps;
    ObjectRef reverseLamps;

    // Each physics step, on that step's pedals, so a replay lights the lamps as the run did.
    void fixedUpdate() override;

    bool braking() const { return braking_; }
    bool reversing() const { return reversing_; }

    static void reflect(TypeBuilder<VehicleLights>& t) {
        t.field("brakeLamps", &VehicleLights::brakeLamps).field("reverseLamps", &VehicleLights::reverseLamps);
    }

private:
    bool braking_ = false, reversing_ = false;
};

}  // namespace lh
