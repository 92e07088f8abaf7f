// SPDX-License-Identifier: MIT
// The way back onto the road for the `vehicle` (the truck). When it lies on its side or roof, or has not moved for a
// few seconds with a pedal held, the `prompt` object shows; the player's `recover` action (R or the gamepad's Back
// button unless rebound) or a button bound to `recover` then puts the truck upright on the road: on the centre line
// of the active road (RoadLine) `backMetres` behind the nearest point to it (RoadLine::behind), facing along the road,
// at rest. Cargo still on the bed comes along; what has fallen off stays where it lies. With no road line about, the
// truck is stood up where it is. `recoveries` counts the times it was used.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace lh {

class VehicleRecovery : public Component {
public:
    ObjectRef vehicle;           // the truck
    ObjectRef prompt;            // shown while a recovery is offered (may be left empty)
    float tippedSeconds = 1.0f;  // on its side this long before the offer
    float stuckSeconds = 4.0f;   // a pedal held without moving this long before the offer
    float backMetres = 6.0f;
    float rideHeight = 0.95f;  // the body's origin above the road when put down
    int recoveries = 0;

    void update() override;
    void onDisable() override;
    // Puts the truck back on the road now (a button's handler; the keys call it when offered).
    void recover();

    bool offered() const { return offered_; }
    bool tipped() const;

    static void reflect(TypeBuilder<VehicleRecovery>& t) {
        t.field("vehicle", &VehicleRecovery::vehicle)
            .field("prompt", &VehicleRecovery::prompt)
            .field("tippedSeconds", &VehicleRecovery::tippedSeconds)
            .field("stuckSeconds", &VehicleRecovery::stuckSeconds)
            .field("backMetres", &VehicleRecovery::backMetres)
            .field("rideHeight", &VehicleRecovery::rideHeight)
            .field("recoveries", &VehicleRecovery::recoveries)
            .op("recover", &VehicleRecovery::recover);
    }

private:
    void showPrompt(bool on);

    float tippedFor_ = 0, stuckFor_ = 0;
    bool offered_ = false;
};

}  // namespace lh
