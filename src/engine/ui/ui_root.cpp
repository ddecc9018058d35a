// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/ui_root.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <optional>

#include "engine/icons/icon_cache.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/draw_context.hpp"
#include "engine/ui/fonts.hpp"

namespace engine {

namespace {

// The pointer rests on a button this long before its tooltip shows.
const double TOOLTIP_DELAY = 0.5;
// Motion smaller than this (canvas pixels) still counts as resting.
const float REST_TOLERANCE = 3.0f;

bool within(const Control* control, const Control& top) {
    for (const Control* c = control; c; c = c->parent()) {
        if (c == &top) return true;
    }
    return false;
}

Control* hit(const Control& control, glm::vec2 point) {
    if (!control.visible()) return nullptr;
    const auto& children = control.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Control* found = hit(**it, point)) return found;
    }
    if (control.pointer_filter() != PointerFilter::Ignore && control.global_rect().contains(point))
        return const_cast<Control*>(&control);
    return nullptr;
}

void collect_buttons(const Control& control, std::vector<Button*>& out) {
    if (!control.visible()) return;
    if (auto* b = dynamic_cast<const Button*>(&control)) out.push_back(const_cast<Button*>(b));
    for (const auto& c : control.children()) collect_buttons(*c, out);
}

}  // namespace

UiRoot::UiRoot(const std::filesystem::path& resource_dir)
    : root_(std::make_unique<RootControl>()), icons_(std::make_unique<IconCache>(resource_dir / "assets")) {
    root_->owner = this;
    root_->set_cover_canvas(true);
    root_->set_pointer_filter(PointerFilter::Ignore);
    tooltip_style_.fill = Color::hex("fffdf8");
    tooltip_style_.corner_radius = 10.0f;
    tooltip_style_.border_width = 1.0f;
    tooltip_style_.border_color = Color::hex("d9c8dc");
    tooltip_style_.shadow_color = Color{0.35f, 0.25f, 0.35f, 0.14f};
    tooltip_style_.shadow_size = 6.0f;
    tooltip_style_.shadow_offset = {0.0f, 3.0f};
    tooltip_text_ = Color::hex("625667");
}

UiRoot::~UiRoot() {
    // Controls go before the renderer and caches they were drawn with.
    released_.clear();
    root_.reset();
}

Fonts& UiRoot::fonts() {
    if (!fonts_) fonts_ = std::make_unique<Fonts>();
    return *fonts_;
}

Rect UiRoot::visible_canvas() const {
    return {{canvas_.left(), canvas_.top()}, {canvas_.canvas_width(), canvas_.canvas_height()}};
}

Control* UiRoot::hit_test(glm::vec2 point) const {
    return root_ ? hit(*root_, point) : nullptr;
}

void UiRoot::forget(const Control& subtree) {
    if (within(hovered_, subtree)) hovered_ = nullptr;
    if (within(pressed_, subtree)) pressed_ = nullptr;
    if (within(focused_, subtree)) focused_ = nullptr;
    animator_.forget(subtree);
}

void UiRoot::release_later(std::unique_ptr<Control> control) {
    if (control) released_.push_back(std::move(control));
}

void UiRoot::release_queued() {
    released_.clear();
}

void UiRoot::set_focus(Button* button, bool visible) {
    focused_ = button;
    focus_visible_ = button && visible;
}

namespace {

// Whether a control drawn after `target` (above it) hides `point`: `passed` turns true once the
// walk in drawing order has left `target`'s own subtree.
bool hidden_after(const Control& control, const Control& target, glm::vec2 point, bool& passed, float opacity) {
    if (!control.visible()) return false;
    opacity *= control.modulate().a * control.motion().opacity;
    if (&control == &target) {
        passed = true;
        return false;
    }
    if (passed && opacity >= Control::HIDING_ALPHA && control.hides(point)) return true;
    for (const auto& child : control.children())
        if (hidden_after(*child, target, point, passed, opacity)) return true;
    return false;
}

}  // namespace

bool UiRoot::drawn_over(const Control& target, glm::vec2 point) const {
    bool passed = false;
    return root_ && hidden_after(*root_, target, point, passed, 1.0f);
}

std::vector<Button*> UiRoot::focus_chain() const {
    std::vector<Button*> all;
    collect_buttons(*root_, all);
    std::vector<Button*> chain;
    for (Button* b : all) {
        if (b->disabled()) continue;
        Rect r = b->global_rect();
        if (r.size.x <= 0.0f || r.size.y <= 0.0f) continue;
        Control* top = hit_test(r.position + r.size * 0.5f);
        const bool keyboard_only = b->pointer_filter() == PointerFilter::Ignore;
        // Things of one group may lie over each other (floating bubbles): one under another is
        // still reached by the keys.
        const Control* group = b->enclosing_focus_group();
        const bool under_its_own = top && group && top->enclosing_focus_group() == group;
        // A thing in the world is on the ring's way only while it can be seen: on screen, and with
        // no panel or card drawn over it.
        const glm::vec2 centre = r.position + r.size * 0.5f;
        const bool seen = visible_canvas().contains(centre) && !drawn_over(*b, centre);
        if ((top && within(top, *b)) || (!top && keyboard_only && seen) || under_its_own) chain.push_back(b);
    }
    std::stable_partition(chain.begin(), chain.end(),
                          [](const Button* b) { return b->enclosing_focus_group() != nullptr; });
    return chain;
}

namespace {

// The buttons of `chain` but `except`, inside `group` (`inside`) or outside it, with their rectangles.
void split_by_group(const std::vector<Button*>& chain, const Button* except, const Control* group,
                    bool inside, std::vector<Button*>& buttons, std::vector<Rect>& rects) {
    for (Button* b : chain) {
        if (b == except || (b->enclosing_focus_group() == group) != inside) continue;
        buttons.push_back(b);
        rects.push_back(b->global_rect());
    }
}

}  // namespace

bool UiRoot::move_focus(FocusDirection direction) {
    const std::vector<Button*> chain = focus_chain();
    if (chain.empty()) return false;
    if (std::find(chain.begin(), chain.end(), focused_) == chain.end()) {
        set_focus(chain.front(), true);
        return true;
    }
    if (!focus_visible_) {
        focus_visible_ = true;
        return true;
    }
    // Every button as near as it looks on screen, whatever group it is in: a group comes first only
    // in the order Tab takes.
    std::vector<Button*> buttons;
    std::vector<Rect> rects;
    for (Button* b : chain) {
        if (b == focused_) continue;
        buttons.push_back(b);
        rects.push_back(b->global_rect());
    }
    const int found = nearest_in_direction(focused_->global_rect(), rects, direction);
    if (found >= 0) set_focus(buttons[static_cast<size_t>(found)], true);
    return true;  // at the screen's edge the focus stays
}

void UiRoot::move_focus_from(const Button* leaving) {
    if (!leaving || focused_ != leaving) return;
    const std::vector<Button*> chain = focus_chain();
    const Control* group = leaving->enclosing_focus_group();
    const bool shown = focus_visible_;
    for (bool inside : {true, false}) {
        std::vector<Button*> buttons;
        std::vector<Rect> rects;
        split_by_group(chain, leaving, group, inside, buttons, rects);
        const int found = nearest_to(leaving->global_rect(), rects);
        if (found >= 0) {
            set_focus(buttons[static_cast<size_t>(found)], shown);
            return;
        }
    }
    set_focus(nullptr);
}

void UiRoot::keep_focus_in_sight() {
    // Only a thing of the world moves out of sight by itself; a screen's own buttons come and go
    // with their screen, which says where the focus goes.
    if (!focus_visible_ || !focused_ || focused_->disabled() || focused_->pointer_filter() != PointerFilter::Ignore)
        return;
    const std::vector<Button*> chain = focus_chain();
    if (std::find(chain.begin(), chain.end(), focused_) != chain.end()) return;
    // Its thing went under a panel or off the screen (a zoom, a pan, a room, a win): to the nearest
    // button still in sight, of its own group first.
    Button* gone = focused_;
    const Control* group = gone->enclosing_focus_group();
    for (bool inside : {true, false}) {
        std::vector<Button*> buttons;
        std::vector<Rect> rects;
        split_by_group(chain, gone, group, inside, buttons, rects);
        const int found = nearest_to(gone->global_rect(), rects);
        if (found >= 0) {
            set_focus(buttons[static_cast<size_t>(found)], true);
            return;
        }
    }
    set_focus(nullptr);  // nothing in sight: the next key brings the ring back where it can be seen
}

const std::string& UiRoot::shown_tooltip() const {
    return tooltip_;
}

void UiRoot::set_tooltip_style(const StyleBox& style, Color text, int font_size) {
    tooltip_style_ = style;
    tooltip_text_ = text;
    tooltip_font_size_ = font_size;
}

bool UiRoot::takes(const Control* target) const {
    return target && target->pointer_filter() == PointerFilter::Stop;
}

void UiRoot::activate(Button* button) {
    if (!button || button->disabled() || button->queued_for_release()) return;
    button->press();
}

bool UiRoot::pointer(const InputEvent& event) {
    glm::vec2 point = event.position;
    Control* target = hit_test(point);
    switch (event.type) {
        case InputType::MouseMotion: {
            if (glm::length(point - pointer_) > REST_TOLERANCE || target != hovered_) {
                rest_time_ = 0.0;
                tooltip_.clear();
            }
            // The pointer is in use again: the keyboard's ring goes until a key brings it back.
            if (point != pointer_) focus_visible_ = false;
            pointer_ = point;
            pointer_from_touch_ = event.from_touch;
            hovered_ = target;
            if (pressed_) pressed_->held_at(point);
            return pressed_ != nullptr || takes(target);
        }
        case InputType::MouseButton: {
            pointer_ = point;
            pointer_from_touch_ = event.from_touch;
            hovered_ = target;
            rest_time_ = 0.0;
            tooltip_.clear();
            if (event.button != MOUSE_LEFT) return takes(target);
            if (event.pressed) {
                auto* button = dynamic_cast<Button*>(target);
                if (button && !button->disabled()) {
                    pressed_ = button;
                    set_focus(button, false);
                    button->held_at(point);
                    motions::press(animator_, *button);
                }
                return takes(target);
            }
            Button* held = pressed_;
            pressed_ = nullptr;
            // A finger leaves nothing hovering once it is lifted.
            if (event.from_touch) hovered_ = nullptr;
            if (held) {
                motions::release(animator_, *held);
                if (target == held) activate(held);
                return true;
            }
            return takes(target);
        }
        default:
            // Touches and gestures: the first finger comes again as mouse events, which do the
            // pressing; here they are only kept from reaching the world under a control.
            return takes(target);
    }
}

namespace {

std::optional<FocusDirection> arrow(Key key) {
    switch (key) {
        case Key::Left:
            return FocusDirection::Left;
        case Key::Right:
            return FocusDirection::Right;
        case Key::Up:
            return FocusDirection::Up;
        case Key::Down:
            return FocusDirection::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace

Button* UiRoot::reachable_focus() const {
    if (!focused_) return nullptr;
    const std::vector<Button*> chain = focus_chain();
    return std::find(chain.begin(), chain.end(), focused_) != chain.end() ? focused_ : nullptr;
}

bool UiRoot::wants_text() const {
    return focused_ && focused_->takes_text() && !focused_->disabled() && focused_->visible_in_tree() &&
           !focused_->queued_for_release();
}

ScreenRect UiRoot::text_area(const CanvasMapping& canvas) const {
    if (!wants_text()) return {};
    const Rect place = focused_->global_rect();
    const glm::vec2 from = canvas.to_pixels(place.position);
    const glm::vec2 to = canvas.to_pixels(place.position + place.size);
    return {static_cast<int>(std::floor(from.x)), static_cast<int>(std::floor(from.y)),
            static_cast<int>(std::ceil(to.x)), static_cast<int>(std::ceil(to.y))};
}

bool UiRoot::typed(const InputEvent& event) {
    Button* field = reachable_focus();
    return field && field->takes_text() && field->take_text(event.text);
}

bool UiRoot::key(const InputEvent& event) {
    if (!event.pressed) return false;
    // A text field edits with the keys before they move the focus or press anything.
    if (Button* focused = reachable_focus(); focused && focused->key_input(event)) return true;
    if (const std::optional<FocusDirection> direction = arrow(event.key)) {
        // A focused control that takes a step sideways (a slider) takes Left and Right itself.
        const bool sideways = *direction == FocusDirection::Left || *direction == FocusDirection::Right;
        if (sideways && focused_ && focus_visible_) {
            const std::vector<Button*> chain = focus_chain();
            if (std::find(chain.begin(), chain.end(), focused_) != chain.end() &&
                focused_->step(*direction == FocusDirection::Left ? -1 : 1))
                return true;
        }
        return move_focus(*direction);
    }
    // Any press of a pad shows where the focus is, for a player who has nothing else to point with;
    // with nothing focused, A only brings the focus to the screen's first button.
    if (event.from_pad) {
        const std::vector<Button*> chain = focus_chain();
        if (std::find(chain.begin(), chain.end(), focused_) != chain.end()) {
            focus_visible_ = true;
        } else if (!chain.empty()) {
            set_focus(chain.front(), true);
            if (event.key == Key::Enter) return true;
        }
    }
    if (event.key == Key::Tab) {
        std::vector<Button*> chain = focus_chain();
        if (chain.empty()) return false;
        auto it = std::find(chain.begin(), chain.end(), focused_);
        Button* next = nullptr;
        if (it == chain.end())
            next = event.shift ? chain.back() : chain.front();
        else if (event.shift)
            next = it == chain.begin() ? chain.back() : *(it - 1);
        else
            next = (it + 1) == chain.end() ? chain.front() : *(it + 1);
        set_focus(next, true);
        return true;
    }
    if (event.key == Key::Enter || event.key == Key::Space) {
        if (!focused_ || event.repeat) return false;
        std::vector<Button*> chain = focus_chain();
        if (std::find(chain.begin(), chain.end(), focused_) == chain.end()) return false;
        focus_visible_ = true;
        Button* button = focused_;
        // A key press is over at once: the button gives and springs straight back.
        if (!button->disabled())
            animator_.start(*button, MotionPart::Scale, button->motion().scale, 0.94f, 0.06, Easing::EaseOut,
                            [this, button] { motions::release(animator_, *button); });
        activate(button);
        return true;
    }
    return false;
}

bool UiRoot::route_input(const InputEvent& event) {
    hand_ = hand_of(event, hand_, pointer_);
    if (event.type == InputType::Key) return key(event);
    if (event.type == InputType::PanStick) return false;  // held on the world, not over a control
    if (event.type == InputType::Text) return typed(event);
    return pointer(event);
}

void UiRoot::update(double delta) {
    animator_.update(delta);
    keep_focus_in_sight();
    // A control that opened or closed under a resting mouse changes what it hovers (a dimming
    // overlay hides the tooltip of the button beneath it).
    if (!pointer_from_touch_) {
        Control* under = hit_test(pointer_);
        if (under != hovered_) {
            hovered_ = under;
            rest_time_ = 0.0;
            tooltip_.clear();
        }
    }
    tooltip_in_ = std::numeric_limits<double>::infinity();
    auto* button = dynamic_cast<Button*>(hovered_);
    if (!button || button->tooltip().empty() || pressed_ || pointer_from_touch_ ||
        !button->visible_in_tree()) {
        rest_time_ = 0.0;
        tooltip_.clear();
        return;
    }
    rest_time_ += delta;
    if (rest_time_ >= TOOLTIP_DELAY)
        tooltip_ = button->tooltip();
    else
        tooltip_in_ = TOOLTIP_DELAY - rest_time_;
}

FrameNeed UiRoot::frame_need() const {
    // An animation changes every frame until it ends by itself.
    if (animator_.running()) return {Motion::Active};
    return {Motion::Still, tooltip_in_};
}

CursorShape UiRoot::cursor() const {
    if (!hovered_) return CursorShape::Arrow;
    if (auto* button = dynamic_cast<Button*>(hovered_); button && button->disabled())
        return CursorShape::Arrow;
    return hovered_->cursor();
}

void UiRoot::draw_tree(const Control& control, DrawContext& context, Color modulate) const {
    if (!control.visible()) return;
    const ControlMotion& motion = control.motion();
    Color m = control.modulate();
    Color combined{m.r * modulate.r, m.g * modulate.g, m.b * modulate.b, m.a * modulate.a * motion.opacity};
    if (combined.a <= 0.0f) return;
    const size_t first = context.list.vertices().size();
    control.draw(context, combined);
    for (const auto& child : control.children()) draw_tree(*child, context, combined);
    if (motion.moves()) {
        const Rect r = control.global_rect();
        context.list.warp(first, motion.scale, context.to_device(r.position + r.size * 0.5f),
                          motion.offset * context.scale());
    }
}

Rect UiRoot::tooltip_place(const Button& button, glm::vec2 size) const {
    constexpr float GAP = 6.0f, EDGE = 4.0f, STEP = 4.0f;
    const Rect b = button.global_rect();
    const Rect view = visible_canvas();
    const glm::vec2 centre = b.position + b.size * 0.5f;
    std::vector<Button*> buttons;
    collect_buttons(*root_, buttons);
    std::vector<Rect> others;
    for (const Button* other : buttons)
        if (other != &button) others.push_back(other->global_rect());
    const auto overlaps = [](const Rect& a, const Rect& c) {
        return a.position.x < c.position.x + c.size.x && c.position.x < a.position.x + a.size.x &&
               a.position.y < c.position.y + c.size.y && c.position.y < a.position.y + a.size.y;
    };
    const auto free = [&](const Rect& r) {
        if (r.position.x < view.position.x + EDGE || r.position.y < view.position.y + EDGE ||
            r.position.x + r.size.x > view.position.x + view.size.x - EDGE ||
            r.position.y + r.size.y > view.position.y + view.size.y - EDGE)
            return false;
        return std::none_of(others.begin(), others.end(), [&](const Rect& o) { return overlaps(r, o); });
    };
    // Below, above, right and left of the button, each slid along its side as far as needed: the
    // free place nearest the button wins, the earlier side on a tie.
    const Rect sides[] = {
        {{centre.x - size.x * 0.5f, b.position.y + b.size.y + GAP}, size},
        {{centre.x - size.x * 0.5f, b.position.y - GAP - size.y}, size},
        {{b.position.x + b.size.x + GAP, centre.y - size.y * 0.5f}, size},
        {{b.position.x - GAP - size.x, centre.y - size.y * 0.5f}, size},
    };
    const float reach = std::max(view.size.x, view.size.y);
    std::optional<Rect> best;
    float best_distance = 0.0f;
    for (int side = 0; side < 4; ++side) {
        const glm::vec2 along = side < 2 ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f, 1.0f);
        for (float shift = 0.0f; shift <= reach; shift += STEP) {
            if (best && shift >= best_distance) break;  // nothing nearer along this side
            for (float sign : {-1.0f, 1.0f}) {
                const Rect place{sides[side].position + along * shift * sign, size};
                if (!free(place)) continue;
                const glm::vec2 middle = place.position + size * 0.5f;
                const float distance = glm::length(middle - centre);
                if (!best || distance < best_distance) best = place, best_distance = distance;
            }
        }
    }
    if (best) return *best;
    // Nowhere free: below it (above it at the bottom of the view), kept inside the window.
    Rect place = sides[0];
    if (place.position.y + size.y > view.position.y + view.size.y - EDGE) place = sides[1];
    place.position.x =
        std::clamp(place.position.x, view.position.x + EDGE,
                   std::max(view.position.x + EDGE, view.position.x + view.size.x - size.x - EDGE));
    place.position.y =
        std::clamp(place.position.y, view.position.y + EDGE,
                   std::max(view.position.y + EDGE, view.position.y + view.size.y - size.y - EDGE));
    return place;
}

void UiRoot::draw_tooltip(DrawContext& context) {
    if (tooltip_.empty()) return;
    float s = context.scale();
    int pixels = std::max(1, static_cast<int>(std::lround(tooltip_font_size_ * s)));
    TextLayout layout = context.fonts.layout(tooltip_, pixels);
    float width = 0.0f;
    for (float w : layout.line_widths) width = std::max(width, w);
    glm::vec2 padding{10.0f, 5.0f};
    glm::vec2 size =
        glm::vec2(width, layout.line_height * static_cast<float>(layout.line_widths.size())) / s +
        padding * 2.0f;
    auto* button = dynamic_cast<const Button*>(hovered_);
    if (!button) return;
    const glm::vec2 position = tooltip_place(*button, size).position;
    context.style_box(tooltip_style_, {position, size}, Color{});
    context.text(layout, context.to_device(position + padding), {}, tooltip_text_);
}

void UiRoot::build(CanvasList& list, const CanvasMapping& canvas) {
    canvas_ = canvas;
    list.clear();
    DrawContext context{list, canvas, fonts(), *icons_};
    draw_tree(*root_, context, Color{});
    draw_focus_ring(context);
    draw_tooltip(context);
}

void UiRoot::draw_focus_ring(DrawContext& context) const {
    // A button that takes no press (on a card fading out) shows no ring: the ring says "Enter here".
    if (!focus_visible_ || !focused_ || focused_->disabled()) return;
    // Faded with its button and everything it lies in, and not at all where they are hidden.
    Color modulate{};
    for (const Control* c = focused_; c; c = c->parent()) {
        if (!c->visible()) return;
        const Color m = c->modulate();
        modulate = {modulate.r * m.r, modulate.g * m.g, modulate.b * m.b, modulate.a * m.a * c->motion().opacity};
    }
    if (modulate.a <= 0.0f) return;
    const size_t first = context.list.vertices().size();
    focused_->draw_focus_ring(context, modulate);
    // Grown and moved with them as the tree's drawing does it: the innermost motion first.
    for (const Control* c = focused_; c; c = c->parent()) {
        const ControlMotion& motion = c->motion();
        if (!motion.moves()) continue;
        const Rect r = c->global_rect();
        context.list.warp(first, motion.scale, context.to_device(r.position + r.size * 0.5f),
                          motion.offset * context.scale());
    }
}

void UiRoot::release_gpu() {
    if (renderer_) renderer_->release();
}

void UiRoot::draw(const CanvasMapping& canvas) {
    build(list_, canvas);
    if (!renderer_) renderer_ = std::make_unique<CanvasRenderer>();
    renderer_->draw(list_, canvas.drawable);
    icons_->end_frame();
    shown_.take(list_);
    shown_size_ = canvas.drawable;
    prepared_ = false;
}

namespace {

// The window's rectangles are GL's way up; the canvas's are y down.
PixelRect flipped(const ScreenRect& r, int height) {
    return {r.x0, height - r.y1, r.x1, height - r.y0};
}
ScreenRect flipped(const PixelRect& r, int height) {
    return {r.x0, height - r.y1, r.x1, height - r.y0};
}

// Tiles of the changes told to the window: coarse enough that a few rectangles hold them.
constexpr int CHANGE_TILE = 32;

}  // namespace

bool UiRoot::prepare(const CanvasMapping& canvas, std::vector<ScreenRect>& changed) {
    build(list_, canvas);
    prepared_ = true;
    const glm::ivec2 drawable = canvas.drawable;
    if (shown_size_ != drawable || drawable.x <= 0 || drawable.y <= 0) return true;
    for (const PixelRect& r : shown_.changed_by(list_, drawable, CHANGE_TILE))
        changed.push_back(flipped(r, drawable.y));
    return false;
}

void UiRoot::draw_clipped(const CanvasMapping& canvas, const std::vector<ScreenRect>& clip) {
    if (!prepared_) build(list_, canvas);
    if (!renderer_) renderer_ = std::make_unique<CanvasRenderer>();
    std::vector<PixelRect> parts;
    for (const ScreenRect& r : clip) parts.push_back(flipped(r, canvas.drawable.y));
    renderer_->draw(list_, canvas.drawable, parts);
    icons_->end_frame();
    shown_.take(list_);
    shown_size_ = canvas.drawable;
    prepared_ = false;
}

}  // namespace engine
