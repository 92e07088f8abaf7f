// SPDX-License-Identifier: MIT
// Java reference handles: each one gives its reference back to the bridge that made it.
#include "engine/services/JavaBridge.h"

namespace lh {

JavaRef::JavaRef(JavaBridge& owner, void* ref) noexcept : owner_(&owner), ref_(ref) {}

JavaRef::JavaRef(JavaRef&& other) noexcept : owner_(other.owner_), ref_(other.ref_) { other.ref_ = nullptr; }

JavaRef& JavaRef::operator=(JavaRef&& other) noexcept {
    if (this != &other) {
        reset();
        owner_ = other.owner_;
        ref_ = other.ref_;
        other.ref_ = nullptr;
    }
    return *this;
}

JavaRef::~JavaRef() { reset(); }

void JavaRef::reset() noexcept {
    if (ref_ != nullptr && owner_ != nullptr) owner_->release(ref_);
    ref_ = nullptr;
}

}  // namespace lh
