// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/control.hpp"

#include <algorithm>

#include "engine/ui/ui_root.hpp"

namespace engine {

// Keeps the tree links in step: children_ owns downwards, parent_ points back up, and attaching or
// removing a child updates both. Position, visibility, focus group and root are found by climbing
// parent_ on each call, so nothing is cached and a moved subtree needs no refresh. The root is
// known only through the topmost control, so a detached subtree has none.
Control::Control() = default;
Control::~Control() = default;

void Control::attach(std::unique_ptr<Control> child) {
    if (!child) return;
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void Control::move_child(Control* child, size_t index) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    std::unique_ptr<Control> owned = std::move(*it);
    children_.erase(it);
    // The index counts the siblings left after the removal: with A, B, C, moving A to 1 gives B,
    // A, C.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

std::unique_ptr<Control> Control::remove_child(Control* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Control> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    // The root is looked up from this parent, since the child's own link is already cut.
    if (UiRoot* root = ui_root()) root->forget(*owned);
    return owned;
}

void Control::queue_free() {
    if (queued_) return;
    queued_ = true;
    if (!parent_) return;
    UiRoot* root = ui_root();
    // The root had to be fetched before this call, which clears parent_. Without a root, the
    // control is destroyed as this function returns, so no member may be touched after this line.
    std::unique_ptr<Control> owned = parent_->remove_child(this);
    if (root) root->release_later(std::move(owned));
}

UiRoot* Control::ui_root() const {
    const Control* top = this;
    while (top->parent_) top = top->parent_;
    auto* root = dynamic_cast<const UiRoot::RootControl*>(top);
    return root ? root->owner : nullptr;
}

glm::vec2 Control::global_position() const {
    glm::vec2 p = position_;
    for (const Control* c = parent_; c; c = c->parent_) p += c->position_;
    return p;
}

Rect Control::global_rect() const {
    if (cover_canvas_) {
        if (UiRoot* root = ui_root()) return root->visible_canvas();
    }
    return {global_position(), size_};
}

bool Control::visible_in_tree() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

const Control* Control::enclosing_focus_group() const {
    for (const Control* c = this; c; c = c->parent_)
        if (c->focus_group_) return c;
    return nullptr;
}

void Control::draw(DrawContext&, Color) const {}

}  // namespace engine
