// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The interface layer the application draws over the 3D view: the root of the control tree, the
// pointer and keyboard routing (hit testing, hover, press, focus), tooltips and the drawing of the
// whole tree. Everything but `draw` works without a GL context, so layouts and input can be tested
// headless.
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/hand.hpp"
#include "engine/input/interface_layer.hpp"
#include "engine/render/canvas/canvas_list.hpp"
#include "engine/render/canvas/canvas_renderer.hpp"
#include "engine/render/canvas/canvas_snapshot.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/focus_navigation.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

class Button;
class Fonts;
class IconCache;

class UiRoot : public InterfaceLayer {
  public:
    // Icons come from `<resource_dir>/assets/<id>.svg`.
    explicit UiRoot(const std::filesystem::path& resource_dir);
    ~UiRoot() override;
    UiRoot(const UiRoot&) = delete;
    UiRoot& operator=(const UiRoot&) = delete;

    // The top of the tree: covers the whole visible canvas at canvas (0, 0) and ignores the pointer.
    Control& root() { return *root_; }

    bool route_input(const InputEvent& event) override;
    void update(double delta) override;
    // Changes nothing by itself but a tooltip about to show.
    FrameNeed frame_need() const override;
    void draw(const CanvasMapping& canvas) override;
    // For a window that keeps its pixels: compares the frame's interface with the one last drawn.
    bool prepare(const CanvasMapping& canvas, std::vector<ScreenRect>& changed) override;
    void draw_clipped(const CanvasMapping& canvas, const std::vector<ScreenRect>& clip) override;
    void release_queued() override;
    CursorShape cursor() const override;
    bool moving() const override { return animator_.running(); }
    // The focused button takes typed text (a text field, or a key of a letter board).
    bool wants_text() const override;
    ScreenRect text_area(const CanvasMapping& canvas) const override;

    // The interface's animations, advanced by `update`. Buttons give under a press by themselves.
    Animator& animator() { return animator_; }
    // "Less motion": every animation ends as it starts.
    void set_less_motion(bool less) { animator_.set_less_motion(less); }
    bool less_motion() const { return animator_.less_motion(); }
    // Frees the GL objects of the drawing now (context current); otherwise they stay with the
    // context. Nothing else about the tree changes.
    void release_gpu();
    // How often the drawn interface came from its cache; all zero before the first draw.
    CanvasRenderer::Stats drawing_stats() const {
        return renderer_ ? renderer_->stats() : CanvasRenderer::Stats{};
    }

    // The window's shape, for controls that cover the canvas; `draw` sets it too.
    void set_canvas(const CanvasMapping& canvas) override { canvas_ = canvas; }
    const CanvasMapping& canvas() const { return canvas_; }
    // The part of the canvas the window shows, in canvas pixels.
    Rect visible_canvas() const;

    // The control a press at `point` (canvas pixels) goes to: the topmost visible one under it
    // that does not ignore the pointer; nothing when the point is over no such control.
    Control* hit_test(glm::vec2 point) const;

    Control* hovered() const { return hovered_; }
    Button* pressed_button() const { return pressed_; }
    Button* focused_button() const { return focused_; }
    // Whether the focus is shown: after the keyboard moved it, not after a click.
    bool focus_visible() const { return focus_visible_; }
    void set_focus(Button* button, bool visible = true);
    // What the last event that showed a hand came from; a pointer until then.
    Hand hand() const { return hand_; }
    // The buttons Tab goes through: visible, enabled, and not covered by anything that would take a
    // press at their centre (so a dimming overlay keeps the focus on itself); those of focus groups
    // first, each part in tree order. A button that ignores the pointer is a target for the keyboard
    // alone (a thing in the world under it) and counts while no control would take a press there;
    // one under another of its own focus group counts too.
    std::vector<Button*> focus_chain() const;
    // Whether something drawn above `target` hides `point` (a panel, a card, an opaque rectangle).
    bool drawn_over(const Control& target, glm::vec2 point) const;
    // What an arrow does: the first press while the focus is not shown shows it where it is; then the
    // focus moves to the nearest button that way as drawn on screen, in its focus group or not (a
    // group comes first only in Tab's order). False when no button can take the focus.
    bool move_focus(FocusDirection direction);
    // Once a frame while the ring shows: a focus on a thing of the world (a button for the keys alone)
    // that went out of sight moves to the nearest button still in sight, so the ring is always
    // somewhere a player can see.
    void keep_focus_in_sight();
    // Before `leaving` goes (popped, matched, closed): a focus on it moves to the nearest other button
    // of its group (or of the others), shown as it was.
    void move_focus_from(const Button* leaving);
    // The tooltip on screen now, empty when none.
    const std::string& shown_tooltip() const;

    void set_tooltip_style(const StyleBox& style, Color text, int font_size);
    // Where a tooltip of `size` (canvas pixels) shows for `button`: centred below it, else above it,
    // right or left of it, whichever first stays in view and covers no other button; below when
    // none does.
    Rect tooltip_place(const Button& button, glm::vec2 size) const;

    // Fills a canvas list with the whole tree as it would be drawn (no GL needed).
    void build(CanvasList& list, const CanvasMapping& canvas);

    Fonts& fonts();
    IconCache& icons() { return *icons_; }
    size_t pending_release_count() const { return released_.size(); }

  private:
    friend class Control;
    struct RootControl : Control {
        UiRoot* owner = nullptr;
    };

    // Clears every observer pointer into a subtree that leaves the tree.
    void forget(const Control& subtree);
    void release_later(std::unique_ptr<Control> control);
    bool takes(const Control* target) const;
    bool pointer(const InputEvent& event);
    bool key(const InputEvent& event);
    bool typed(const InputEvent& event);
    // The focused button, when it is one the keys reach (visible, enabled, not covered).
    Button* reachable_focus() const;
    void activate(Button* button);
    void draw_tree(const Control& control, DrawContext& context, Color modulate) const;
    void draw_tooltip(DrawContext& context);
    void draw_focus_ring(DrawContext& context) const;

    std::unique_ptr<RootControl> root_;
    std::unique_ptr<IconCache> icons_;
    mutable std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<CanvasRenderer> renderer_;
    CanvasList list_;
    // The interface as last drawn into the window, and its drawable's size; `prepared_`: list_
    // holds this frame's interface, built by prepare.
    CanvasSnapshot shown_;
    glm::ivec2 shown_size_{0};
    bool prepared_ = false;
    CanvasMapping canvas_;
    std::vector<std::unique_ptr<Control>> released_;
    Animator animator_;

    Control* hovered_ = nullptr;
    Button* pressed_ = nullptr;
    Button* focused_ = nullptr;
    bool focus_visible_ = false;
    Hand hand_ = Hand::Pointer;

    glm::vec2 pointer_{-1e9f};
    bool pointer_from_touch_ = false;
    double rest_time_ = 0.0;
    // Seconds until a tooltip shows.
    double tooltip_in_ = std::numeric_limits<double>::infinity();
    std::string tooltip_;  // shown now

    StyleBox tooltip_style_;
    Color tooltip_text_;
    int tooltip_font_size_ = 15;
};

}  // namespace engine
