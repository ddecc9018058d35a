// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/interface/effects.hpp"

#include <cmath>
#include <numbers>

#include "engine/ui/animator.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "game/interface/ui.hpp"

using engine::Easing;
using engine::MotionPart;

namespace {

// Starts the rise and fade of one piece and releases it at the end.
void drift(engine::UiRoot& ui, engine::Control& piece, glm::vec2 by, float from_scale, float to_scale) {
    // The three motions share one length, so the piece has also finished moving when the end of
    // the fade releases it.
    engine::Animator& a = ui.animator();
    piece.set_pointer_filter(engine::PointerFilter::Ignore);
    a.start(piece, MotionPart::Offset, glm::vec2(0.0f), by, ZuliEffects::SECONDS, Easing::EaseOut);
    a.start(piece, MotionPart::Scale, from_scale, to_scale, ZuliEffects::SECONDS, Easing::EaseOut);
    // Fully there for most of its time, fading at the end.
    a.start(piece, MotionPart::Opacity, 1.0f, 0.0f, ZuliEffects::SECONDS, Easing::EaseIn,
            [&piece] { piece.queue_free(); });
}

// Where the i-th of `count` pieces heads: a fan opening upwards.
glm::vec2 fan(int i, int count, float spread, float rise) {
    // t runs from -0.5 to 0.5, and a lone piece gets 0, which avoids dividing by zero and sends it
    // straight up. Five pieces with spread 120 and rise 46 end at x -60, -30, 0, 30 and 60; the
    // outer two rise about 38, the middle one the full 46.
    const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f : 0.0f;
    return {t * spread, -rise * (1.0f - 0.35f * std::abs(t))};
}

}  // namespace

int ZuliEffects::burst(engine::UiRoot& ui, engine::Control& layer, std::string_view id, glm::vec2 at,
                       int count, float size, float rise) {
    if (ui.less_motion() || count <= 0) return 0;
    for (int i = 0; i < count; ++i) {
        auto* icon = ZuliUI::texture(layer, id, at - glm::vec2(size * 0.5f), glm::vec2(size));
        drift(ui, *icon, fan(i, count, size * 4.0f, rise), 0.6f, 1.0f);
    }
    return count;
}

int ZuliEffects::crumbs(engine::UiRoot& ui, engine::Control& layer, glm::vec2 at, std::string_view color) {
    if (ui.less_motion()) return 0;
    constexpr int COUNT = 6;
    for (int i = 0; i < COUNT; ++i) {
        const float side = 6.0f + static_cast<float>(i % 3) * 2.0f;
        // A radius of half the side makes each square panel a circle, 6, 8 or 10 pixels across.
        auto* crumb = layer.add<engine::Panel>(ZuliUI::panel(color, side * 0.5, color, 0));
        crumb->set_rect(at - glm::vec2(side * 0.5f), glm::vec2(side));
        // Out to either side and a little down, as if scattered from the bowl.
        const float a = static_cast<float>(i) / (COUNT - 1) * std::numbers::pi_v<float>;
        // The angle runs over half a circle. The first and last crumbs go 34 pixels sideways and
        // 10 down, while the two in the middle end about 11 above their start.
        drift(ui, *crumb, {std::cos(a) * 34.0f, 10.0f - std::sin(a) * 22.0f}, 1.0f, 0.7f);
    }
    return COUNT;
}

int ZuliEffects::snooze(engine::UiRoot& ui, engine::Control& layer, glm::vec2 at) {
    if (ui.less_motion()) return 0;
    constexpr int COUNT = 3;
    for (int i = 0; i < COUNT; ++i) {
        // Fonts of 22, 28 and 34, with each letter placed further up and to the right, so the
        // trail grows as it rises.
        const int font = 22 + 6 * i;
        auto* z = ZuliUI::label(layer, "z",
                                at + glm::vec2(10.0f * static_cast<float>(i), -12.0f * static_cast<float>(i)),
                                glm::vec2(static_cast<float>(font)), font, engine::Color::hex(palette::SNOOZE));
        drift(ui, *z, {18.0f, -30.0f}, 0.7f, 1.1f);
    }
    return COUNT;
}

void ZuliEffects::fly(engine::UiRoot& ui, engine::Control& what, glm::vec2 from, glm::vec2 to,
                      float end_scale, std::function<void()> done) {
    what.set_pointer_filter(engine::PointerFilter::Ignore);
    // The control is queued for release before `done` runs, and an empty `done` is skipped. Under
    // less motion this happens inside the call, so a caller must be ready for `done` to run before
    // fly returns.
    const auto finish = [&what, done = std::move(done)] {
        what.queue_free();
        if (done) done();
    };
    if (ui.less_motion()) {
        finish();
        return;
    }
    // Placed where it starts; the offset carries it to its end.
    const engine::Rect r = what.global_rect();
    // Shifts the control so that its centre lies on `from`: with the centre at 120 and `from` at
    // 150, it moves by 30.
    what.set_position(what.position() + from - (r.position + r.size * 0.5f));
    engine::Animator& a = ui.animator();
    a.start(what, MotionPart::Scale, 1.0f, end_scale, SECONDS, Easing::EaseOut);
    a.start(what, MotionPart::Offset, glm::vec2(0.0f), to - from, SECONDS, Easing::EaseOut, finish);
}

bool ZuliEffects::flash(engine::UiRoot& ui, engine::Control& layer) {
    if (ui.less_motion()) return false;
    auto* white = layer.add<engine::ColorRect>(engine::Color::hex(palette::WHITE));
    white->set_cover_canvas(true);
    // The flash lies over the whole canvas, so without this it could take the touches meant for
    // the controls below.
    white->set_pointer_filter(engine::PointerFilter::Ignore);
    ui.animator().start(*white, MotionPart::Opacity, 0.7f, 0.0f, SECONDS, Easing::EaseOut,
                        [white] { white->queue_free(); });
    return true;
}
