// SPDX-License-Identifier: MIT
// Walking the scene into the frame's list of UI nodes, and pointer hit tests over it.
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StructureVersion.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace lh {

template <class T> static T* enabledComponent(const Object& o) {
    T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

static void findCanvases(const std::vector<std::shared_ptr<Object>>& list, std::vector<UiCanvas*>& out) {
    for (auto& o : list) {
        if (!o->activeInHierarchy() || o->isDestroyed()) continue;
        // A canvas inside another canvas is laid out as part of the outer one.
        if (auto* c = enabledComponent<UiCanvas>(*o)) out.push_back(c);
        else findCanvases(o->children(), out);
    }
}

void UiLayout::build(Engine& engine, float screenWidth, float screenHeight, const ScreenRect* banner) {
    nodes_.clear();
    // The walk for canvases goes through every object of a level; they only come and go when
    // something is shown, hidden, added or destroyed.
    if (canvasVersion_ != structureVersion()) {
        canvases_.clear();
        findCanvases(engine.scenes().active().roots(), canvases_);
        findCanvases(engine.scenes().persistent().roots(), canvases_);
        canvasVersion_ = structureVersion();
    }
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (a handful of canvases).
    sorted_.assign(canvases_.begin(), canvases_.end());
    for (size_t i = 1; i < sorted_.size(); ++i)
        for (size_t j = i; j > 0 && sorted_[j - 1]->sortOrder > sorted_[j]->sortOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    ScreenRect screen{0, 0, screenWidth, screenHeight};
    for (UiCanvas* c : sorted_) {
        const size_t first = nodes_.size();
        add(c->object(), -1, screen, c->scaleFor(screenWidth, screenHeight));
        if (!banner || !buttonsOverlap(first, *banner)) continue;
        ScreenRect safe = screen;
        if ((banner->y0 + banner->y1) / 2 < screenHeight / 2) safe.y0 = std::min(banner->y1, screenHeight / 2);
        else safe.y1 = std::max(banner->y0, screenHeight / 2);
        nodes_.resize(first);
        add(c->object(), -1, safe, c->scaleFor(safe.width(), safe.height()));
    }
}

bool UiLayout::buttonsOverlap(size_t first, const ScreenRect& r) const {
    for (size_t i = first; i < nodes_.size(); ++i) {
        const ScreenRect& b = nodes_[i].rect;
        if (nodes_[i].button && b.x0 < r.x1 && r.x0 < b.x1 && b.y0 < r.y1 && r.y0 < b.y1) return true;
    }
    return false;
}

void UiLayout::add(Object& o, int parent, const ScreenRect& parentRect, float scale) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    UiNode n;
    n.object = &o;
    n.parent = parent;
    n.scale = scale;
    const UiRect* r = parent >= 0 ? enabledComponent<UiRect>(o) : nullptr;  // a canvas is the screen
    n.rect = r ? r->place(parentRect, scale) : parentRect;
    n.image = enabledComponent<UiImage>(o);
    n.text = enabledComponent<UiText>(o);
    n.button = enabledComponent<UiButton>(o);
    int self = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
    ScreenRect rect = n.rect;
    for (auto& ch : o.children()) add(*ch, self, rect, scale);
}

int UiLayout::hitTest(Vec2 p) const {
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        const UiNode& n = nodes_[static_cast<size_t>(i)];
        bool target = n.button || (n.image && n.image->raycastTarget) || (n.text && n.text->raycastTarget);
        if (target && n.rect.contains(p)) return i;
    }
    return -1;
}

UiButton* UiLayout::buttonAt(Vec2 p) const {
    for (int i = hitTest(p); i >= 0; i = nodes_[static_cast<size_t>(i)].parent) {
        UiButton* b = nodes_[static_cast<size_t>(i)].button;
        if (b) return b->interactable ? b : nullptr;
    }
    return nullptr;
}

int UiLayout::find(const Object& o) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].object == &o) return static_cast<int>(i);
    return -1;
}

}  // namespace lh
