// SPDX-License-Identifier: MIT
// Finding the menu, the buttons it offers and the next one in a direction.
#include "engine/ui/UiFocus.h"

#include <cmath>
#include <limits>

#include "engine/core/Object.h"

namespace lh {

namespace {

// Keeps the focus in step with the layout and moves it on request. refresh picks the top-most
// enabled menu, collects its reachable buttons with their centres and settles which one is
// focused; move then chooses only among those candidates. The lists hold plain pointers, so
// refresh has to run on the current layout before move or back() is used. The focused button's
// last centre is kept apart from the button, so a replacement can be found after it is gone.
Vec2 centreOf(const ScreenRect& r) { return {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}; }

// Climbs the parent links until the ancestor or the root's -1. A node counts as inside itself, so
// a button on the menu's own object is included.
bool inside(const std::vector<UiNode>& nodes, int node, int ancestor) {
    for (int i = node; i >= 0; i = nodes[static_cast<size_t>(i)].parent)
        if (i == ancestor) return true;
    return false;
}

// A press at the button's centre reaches it: nothing drawn above takes the pointer there.
bool reachable(const UiLayout& layout, const UiNode& n) {
    return n.button->usable() && layout.buttonAt(centreOf(n.rect)) == n.button;
}

}  // namespace

void UiFocus::clear() {
    menu_ = {};
    focused_ = {};
    hadFocus_ = false;
    shown_ = false;
    back_ = nullptr;
    buttons_.clear();
    candidates_.clear();
}

void UiFocus::refresh(const UiLayout& layout) {
    const std::vector<UiNode>& nodes = layout.nodes();
    int menuNode = -1;
    UiMenu* menu = nullptr;
    // Later nodes are drawn above earlier ones, so the search runs backwards and stops at the
    // first hit. A menu nested in another wins, since children follow their parents.
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0 && !menu; --i) {
        UiMenu* m = nodes[static_cast<size_t>(i)].object->getComponent<UiMenu>();
        if (m && m->enabled()) {
            menu = m;
            menuNode = i;
        }
    }
    buttons_.clear();
    candidates_.clear();
    back_ = nullptr;
    if (!menu) {
        menu_ = {};
        focused_ = {};
        return;
    }
    const bool sameMenu = menu_.getIfAlive() == menu;
    if (!sameMenu) {
        menu_ = ComponentRef<UiMenu>(menu);
        // Without this, a new menu would take the button nearest to the old menu's focus instead
        // of its own first one.
        hadFocus_ = false;
    }
    UiButton* wantedBack = menu->back.getIfAlive();
    UiButton* wantedFirst = menu->first.getIfAlive();
    UiButton* first = nullptr;
    bool focusStays = false;
    // A parent precedes its descendants in the list, so nothing before menuNode can belong to the
    // menu; inside() drops the nodes after its subtree.
    for (size_t i = static_cast<size_t>(menuNode); i < nodes.size(); ++i) {
        const UiNode& n = nodes[i];
        if (!n.button || !inside(nodes, static_cast<int>(i), menuNode) || !reachable(layout, n)) continue;
        buttons_.push_back(n.button);
        candidates_.push_back({n.button, centreOf(n.rect)});
        if (n.button == wantedBack) back_ = n.button;
        // Takes the first reachable button, then lets the wanted one replace it. With A, B, C and
        // C wanted, the result is C, or A when C can't be reached.
        if (!first || n.button == wantedFirst) first = n.button;
        if (sameMenu && n.button == focused_.getIfAlive()) {
            focusStays = true;
            focusCentre_ = centreOf(n.rect);
        }
    }
    if (focusStays) return;
    // hadFocus_ and focusCentre_ survive here, so when buttons return to the same menu the focus
    // goes to the one nearest its old place.
    if (buttons_.empty()) {
        focused_ = {};
        return;
    }
    if (sameMenu && hadFocus_) {
        // The focused button went away inside the same menu: take the one nearest to it.
        const Candidate* best = nullptr;
        float bestD = std::numeric_limits<float>::max();
        for (const Candidate& c : candidates_) {
            const float d = std::hypot(c.centre.x - focusCentre_.x, c.centre.y - focusCentre_.y);
            if (d < bestD) {
                bestD = d;
                best = &c;
            }
        }
        focus(best->button, best->centre);
        return;
    }
    for (const Candidate& c : candidates_)
        if (c.button == first) focus(c.button, c.centre);
}

void UiFocus::focus(UiButton* b, Vec2 centre) {
    focused_ = ComponentRef<UiButton>(b);
    hadFocus_ = true;
    focusCentre_ = centre;
}

void UiFocus::move(Move m) {
    if (candidates_.empty()) return;
    if (!shown()) {
        show();
        return;
    }
    // Stays 0 if the focused button is not among the candidates, so the move then starts from the
    // first.
    size_t at = 0;
    for (size_t i = 0; i < candidates_.size(); ++i)
        if (candidates_[i].button == focused()) at = i;
    const size_t n = candidates_.size();
    if (m == Move::Next || m == Move::Previous) {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero: with
        // three buttons, Previous from 0 gives (0 + 3 - 1) % 3 = 2.
        const size_t to = m == Move::Next ? (at + 1) % n : (at + n - 1) % n;
        focus(candidates_[to].button, candidates_[to].centre);
        return;
    }
    // The nearest button whose centre lies that way, sideways distance counting double so a
    // button straight ahead beats a nearer one off to the side.
    const Vec2 dir = m == Move::Up     ? Vec2{0, 1}
                     : m == Move::Down ? Vec2{0, -1}
                     : m == Move::Left ? Vec2{-1, 0}
                                       : Vec2{1, 0};
    const Vec2 from = candidates_[at].centre;
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : candidates_) {
        const float dx = c.centre.x - from.x, dy = c.centre.y - from.y;
        const float ahead = dx * dir.x + dy * dir.y;
        // Skips the current button, whose distance is 0, and those level with it or behind it.
        if (ahead <= 1.0f) continue;
        const float side = std::fabs(dx * dir.y - dy * dir.x);
        // Moving right, a button 100 px straight ahead scores 100, while one 60 px ahead and 30 px
        // aside scores 60 + 2 * 30 = 120 and loses. On a tie the earlier candidate stays.
        const float score = ahead + 2 * side;
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    // With nothing that way the focus stays put; unlike Next and Previous, arrows don't wrap.
    if (best) focus(best->button, best->centre);
}

}  // namespace lh
