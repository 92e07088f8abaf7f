// SPDX-License-Identifier: MIT
// One frame's retained UI as a flat list in drawing order: every object active in the hierarchy
// under a canvas, with its screen rectangle and its UI components. Canvases come in ascending
// sortOrder; inside one, parents come before their children and children in scene order, so a
// later node is drawn above an earlier one and is the first to take the pointer.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace lh {

class Engine;
class Object;
class UiButton;
class UiCanvas;
class UiImage;
class UiText;

struct UiNode {
    Object* object = nullptr;
    int parent = -1;           // index of the parent node; -1 for a canvas
    ScreenRect rect;           // screen pixels from the bottom-left corner
    float scale = 1;           // screen pixels per reference pixel
    UiImage* image = nullptr;  // enabled components only
    UiText* text = nullptr;
    UiButton* button = nullptr;
};

class UiLayout {
public:
    // Rebuilds the list from the active and the kept scene for a screen of the given size. Keeps
    // its storage, so a steady frame allocates nothing. With a banner on screen, a canvas whose
    // buttons it would cover is laid out in the screen less the banner's strip, so buttons
    // anchored to that edge move clear of it (on a wide screen the banner sits between them and
    // nothing moves).
    // Forgets the last build (its nodes point at buttons that may since have gone).
    void clear() { nodes_.clear(); }
    void build(Engine& engine, float screenWidth, float screenHeight, const ScreenRect* banner = nullptr);
    const std::vector<UiNode>& nodes() const { return nodes_; }

    // The top-most node under point `p` that takes the pointer (an image or text marked as a
    // target, or a button); -1 when none.
    int hitTest(Vec2 p) const;
    // The button that a press at `p` reaches: the hit node's own button or its nearest ancestor's.
    // A panel above the button takes the press itself, and a non-interactable button swallows it:
    // both give nullptr.
    UiButton* buttonAt(Vec2 p) const;
    // The node of an object, or -1 when it is not laid out this frame.
    int find(const Object& o) const;

private:
    // Whether a button laid out from node `first` on overlaps `r`.
    bool buttonsOverlap(size_t first, const ScreenRect& r) const;
    void add(Object& o, int parent, const ScreenRect& parentRect, float scale);

    std::vector<UiNode> nodes_;
    std::vector<UiCanvas*> canvases_;  // in scene order, as last walked
    std::vector<UiCanvas*> sorted_;    // this build's canvases by sort order
    unsigned long canvasVersion_ = 0;  // the structure version canvases_ was walked at
};

}  // namespace lh
