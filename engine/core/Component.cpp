// SPDX-License-Identifier: MIT
// The component base: its engine services, enabling, sequences and delayed calls.
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace lh {

// Reaches the engine's services through the bound object and keeps the two records that decide
// which callbacks arrive: the enabled flag and the bits of empty per-frame callbacks. A change to
// either calls structureChanged, so the engine rebuilds its cached call lists. The service
// accessors, sequences and delayed calls dereference object_, so bind must come first; setEnabled,
// isActiveAndEnabled and typeName also work unbound.
Component::~Component() = default;

Engine& Component::engine() const { return object_->engine(); }
Time& Component::time() const { return engine().time(); }
Log& Component::log() const { return engine().log(); }
std::string_view Component::tr(std::string_view id) const { return engine().translations().tr(id); }
std::string_view Component::trn(std::string_view singular, std::string_view plural, unsigned long n) const {
    return engine().translations().trn(singular, plural, n);
}
Prefs& Component::prefs() const { return engine().prefs(); }
const Settings& Component::settings() const { return engine().settings(); }
SceneManager& Component::scenes() const { return engine().scenes(); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : "Component"; }

void Component::leftEmpty(Callback c) {
    // A bit already set returns early, so the lists are not rebuilt again for nothing. Empty
    // update (2) and lateUpdate (4) together give 6.
    if (emptyCallbacks & c) return;
    emptyCallbacks |= c;
    structureChanged();  // the frame's lists of whom to call change
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !object_->isDestroyed();
}

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    structureChanged();
    // The new flag is kept even when no hook may run yet. Engine::instantiate relies on this: it
    // sets the flag on a copy without an object, and refreshActivity delivers onEnable later.
    if (!object_ || !object_->activeInHierarchy() || !object_->scene() || !object_->scene()->live) return;
    if (e && !enabledState) {
        // Set before the hook runs, so a nested setEnabled(false) inside onEnable still finds an
        // onEnable to undo.
        enabledState = true;
        engine().guard(this, "onEnable", [&] { onEnable(); });
    } else if (!e && enabledState) {
        enabledState = false;
        engine().guard(this, "onDisable", [&] { onDisable(); });
    }
}

void Component::startSequence(std::string_view name, Sequence sequence) {
    engine().scheduler().start(*this, name, std::move(sequence));
}

int Component::runningSequences() const { return engine().scheduler().sequencesOf(*this); }

void Component::invoke(std::string_view operation, float delay) {
    engine().scheduler().invoke(*this, operation, delay);
}
void Component::cancelInvoke(std::string_view operation) { engine().scheduler().cancelInvoke(*this, operation); }
void Component::cancelAllInvokes() { engine().scheduler().cancelAllInvokes(*this); }
bool Component::isInvoking(std::string_view operation) const {
    return engine().scheduler().isInvoking(*this, operation);
}

}  // namespace lh
