// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The interface tree. A control has a rectangle (position and size in canvas pixels, relative to
// its parent's top-left), visibility, a colour modulation inherited by its children, a pointer
// filter and a cursor shape. Children are drawn in order, each above its parent and the children
// before it. A parent owns its children; `queue_free` takes a control out of the tree at once and
// destroys it when the frame ends, so pointers to it stay valid until then.
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/input/cursor_shape.hpp"
#include "engine/scene/color.hpp"

namespace engine {

class UiRoot;
struct DrawContext;

// Stop: the control takes a press under it. Pass: it reacts, and the press still goes on to the
// world. Ignore: the pointer goes through it to whatever lies beneath (its children still count).
enum class PointerFilter { Stop, Pass, Ignore };

// How a control is shown for a moment on top of where it stands, while an animation runs: grown
// by `scale` about its centre, moved by `offset` (canvas pixels) and faded by `opacity`, together
// with its children. Drawing only: presses still find it where it stands.
struct ControlMotion {
    float scale = 1.0f;
    float opacity = 1.0f;
    glm::vec2 offset{0.0f};

    bool operator==(const ControlMotion&) const = default;
    // Whether it moves the drawing at all (opacity aside).
    bool moves() const { return scale != 1.0f || offset != glm::vec2(0.0f); }
};

struct Rect {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    bool contains(glm::vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }
};

class Control {
  public:
    Control();
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Attaches a child at the end (drawn last, on top) and returns it.
    template <class T>
    T* add_child(std::unique_ptr<T> child) {
        T* raw = child.get();
        attach(std::move(child));
        return raw;
    }
    template <class T, class... Args>
    T* add(Args&&... args) {
        return add_child(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Moves a child to `index` among its siblings (clamped), changing what it is drawn above.
    void move_child(Control* child, size_t index);
    // Detaches a child and hands it back (nothing if it is not a child of this one).
    std::unique_ptr<Control> remove_child(Control* child);
    // Out of the tree now, destroyed at the end of the frame (at once when not under a UiRoot).
    void queue_free();
    bool queued_for_release() const { return queued_; }

    Control* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Control>>& children() const { return children_; }
    size_t child_count() const { return children_.size(); }
    Control* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // The first direct child of kind T (a button's icon: `button->find_child<ImageBox>()`).
    template <class T>
    T* find_child() const {
        for (const auto& c : children_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    UiRoot* ui_root() const;

    void set_position(glm::vec2 position) { position_ = position; }
    glm::vec2 position() const { return position_; }
    void set_size(glm::vec2 size) { size_ = size; }
    glm::vec2 size() const { return size_; }
    void set_rect(glm::vec2 position, glm::vec2 size) { position_ = position, size_ = size; }
    // Canvas position of the top-left corner.
    glm::vec2 global_position() const;
    // Where it is drawn and hit, in canvas pixels (the whole visible canvas when it covers it).
    Rect global_rect() const;
    // Stretch over the whole visible canvas, whatever the window's shape; children are still placed
    // from this control's position.
    void set_cover_canvas(bool cover) { cover_canvas_ = cover; }
    bool cover_canvas() const { return cover_canvas_; }

    void set_visible(bool visible) { visible_ = visible; }
    bool visible() const { return visible_; }
    // Visible, and so is every ancestor.
    bool visible_in_tree() const;

    // Multiplies the colours of this control and every descendant.
    void set_modulate(Color modulate) { modulate_ = modulate; }
    Color modulate() const { return modulate_; }

    // Set by animations (animator.hpp), which put it back to rest when they end.
    void set_motion(const ControlMotion& motion) { motion_ = motion; }
    const ControlMotion& motion() const { return motion_; }

    void set_pointer_filter(PointerFilter filter) { filter_ = filter; }
    PointerFilter pointer_filter() const { return filter_; }
    void set_cursor(CursorShape cursor) { cursor_ = cursor; }
    CursorShape cursor() const { return cursor_; }

    // A focus group: the buttons inside come first in the keyboard's order, and the arrows stay among
    // them while one lies that way (a game's own controls before the screen's frame around them).
    void set_focus_group(bool group) { focus_group_ = group; }
    bool focus_group() const { return focus_group_; }
    // The nearest focus group holding this control (itself included), or nothing.
    const Control* enclosing_focus_group() const;

    // Draws this control (not its children) with the inherited modulation applied.
    virtual void draw(DrawContext& context, Color modulate) const;
    // Whether what it draws hides what lies under it at `point` (canvas pixels): a panel or a
    // rectangle mostly opaque there. A thing in the world under it cannot be seen, so the keys do
    // not go to it. Nothing by default.
    virtual bool hides(glm::vec2) const { return false; }
    // At least this opaque, a picture hides what is under it.
    static constexpr float HIDING_ALPHA = 0.5f;

  protected:
    void attach(std::unique_ptr<Control> child);
    static Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

  private:
    friend class UiRoot;

    Control* parent_ = nullptr;
    std::vector<std::unique_ptr<Control>> children_;
    glm::vec2 position_{0.0f};
    glm::vec2 size_{0.0f};
    bool visible_ = true;
    bool cover_canvas_ = false;
    bool queued_ = false;
    bool focus_group_ = false;
    Color modulate_{1.0f, 1.0f, 1.0f, 1.0f};
    ControlMotion motion_;
    PointerFilter filter_ = PointerFilter::Stop;
    CursorShape cursor_ = CursorShape::Arrow;
};

}  // namespace engine
