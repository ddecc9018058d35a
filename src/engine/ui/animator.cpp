// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/animator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Moves parts of controls over time. Animator::start() records an animation and writes its first
// value, update() adds up the elapsed time and writes eased values, and finish() writes end
// values, erases the entries and only then runs the callbacks. They share one list, which holds at
// most one animation for a control and part. Its entries keep plain pointers, so a control has to
// be dropped with forget() before it is destroyed. The motions at the end are presets over
// start().
float eased(Easing easing, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const double pi = std::numbers::pi;
    switch (easing) {
        case Easing::EaseOut:
            // Halfway in time this is already at 1 - 0.125 = 0.875; EaseIn is only at 0.125 there.
            return static_cast<float>(1.0 - std::pow(1.0 - t, 3.0));
        case Easing::EaseIn:
            return static_cast<float>(t * t * t);
        // The cosine is negative from t = 0.2 to 0.6, which carries the result past 1: about 1.12
        // at t = 0.4.
        case Easing::Spring:
            // A damped swing about the end value, its last wisp taken out so it lands exactly.
            return static_cast<float>(1.0 - (1.0 - t) * std::exp(-4.0 * t) * std::cos(2.5 * pi * t));
        case Easing::Wiggle:
            // Three full sine periods, fading linearly, so the value swings to both sides of 0.
            return static_cast<float>(std::sin(3.0 * 2.0 * pi * t) * (1.0 - t));
    }
    return 1.0f;
}

// Changes one part of the control's present motion and writes the whole back, so animations of its
// other parts are kept. `progress` may leave 0..1 with Spring and Wiggle; only opacity is clamped.
void Animator::apply(const Animation& a, float progress) {
    const glm::vec2 value = a.from + (a.to - a.from) * progress;
    ControlMotion motion = a.control->motion();
    switch (a.part) {
        case MotionPart::Scale:
            motion.scale = value.x;
            break;
        case MotionPart::Opacity:
            motion.opacity = std::clamp(value.x, 0.0f, 1.0f);
            break;
        case MotionPart::Offset:
            motion.offset = value;
            break;
    }
    a.control->set_motion(motion);
}

void Animator::start(Control& control, MotionPart part, glm::vec2 from, glm::vec2 to, double seconds,
                     Easing easing, std::function<void()> done) {
    std::erase_if(animations_, [&](const Animation& a) { return a.control == &control && a.part == part; });
    animations_.push_back({&control, part, from, to, std::max(seconds, 0.0), 0.0, easing, std::move(done)});
    // Shows the start value at once, without waiting for the next update().
    apply(animations_.back(), 0.0f);
    // The new entry is the last one. Ending it here means `done` runs before start() returns.
    if (less_motion_ || seconds <= 0.0) finish({animations_.size() - 1});
}

void Animator::update(double delta) {
    if (animations_.empty()) return;
    delta = std::max(delta, 0.0);
    // Places are only collected during the loop; erasing or running a `done` here would shift the
    // list while it is walked.
    std::vector<size_t> ended;
    for (size_t i = 0; i < animations_.size(); ++i) {
        Animation& a = animations_[i];
        a.elapsed += delta;
        // Within a nanosecond of the end counts as the end: frame times summed never land on it.
        if (a.elapsed >= a.seconds - 1e-9) {
            ended.push_back(i);
        } else {
            apply(a, eased(a.easing, a.elapsed / a.seconds));
        }
    }
    if (!ended.empty()) finish(std::move(ended));
}

void Animator::finish(std::vector<size_t> ended) {
    std::vector<std::function<void()>> dones;
    for (size_t i : ended) {
        // At 1.0 the easing gives 1, so the control lands on `to`; Wiggle gives 0 and lands on
        // `from`.
        apply(animations_[i], eased(animations_[i].easing, 1.0));
        // Taken out before the erase below destroys the entry that holds it.
        if (animations_[i].done) dones.push_back(std::move(animations_[i].done));
    }
    // Back to front, so the places still to erase stay right.
    std::sort(ended.begin(), ended.end());
    for (auto it = ended.rbegin(); it != ended.rend(); ++it)
        animations_.erase(animations_.begin() + static_cast<std::ptrdiff_t>(*it));
    // Last, as they may start or drop animations.
    for (auto& done : dones) done();
}

bool Animator::running(const Control& control) const {
    return std::any_of(animations_.begin(), animations_.end(),
                       [&](const Animation& a) { return a.control == &control; });
}

void Animator::forget(const Control& subtree) {
    std::erase_if(animations_, [&](const Animation& a) {
        // Walks up the parent links, so this has to be called while the controls still hang below
        // `subtree`.
        for (const Control* c = a.control; c; c = c->parent())
            if (c == &subtree) return true;
        return false;
    });
}

void Animator::set_less_motion(bool less) {
    // Set before finish(), so an animation that a `done` starts ends at once too.
    less_motion_ = less;
    if (!less || animations_.empty()) return;
    std::vector<size_t> all(animations_.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    finish(std::move(all));
}

namespace motions {

namespace {
constexpr double APPEAR_SECONDS = 0.22;
constexpr double DISAPPEAR_SECONDS = 0.16;
constexpr double PRESS_SECONDS = 0.08;
constexpr double RELEASE_SECONDS = 0.25;
constexpr double WIGGLE_SECONDS = 0.25;
}  // namespace

void appear(Animator& animator, Control& control) {
    animator.start(control, MotionPart::Opacity, 0.0f, 1.0f, APPEAR_SECONDS, Easing::EaseOut);
    animator.start(control, MotionPart::Scale, 0.92f, 1.0f, APPEAR_SECONDS, Easing::EaseOut);
}

void disappear(Animator& animator, Control& control, std::function<void()> done) {
    const ControlMotion& now = control.motion();
    // Both start from the present values, so cutting an appear() short makes no jump.
    animator.start(control, MotionPart::Scale, now.scale, 0.96f, DISAPPEAR_SECONDS, Easing::EaseOut);
    // `done` goes with the animation started last. The two have equal length, and finish() writes
    // all end values first, so the scale is at its end as well when `done` runs.
    animator.start(control, MotionPart::Opacity, now.opacity, 0.0f, DISAPPEAR_SECONDS, Easing::EaseOut,
                   std::move(done));
}

void press(Animator& animator, Control& control) {
    animator.start(control, MotionPart::Scale, control.motion().scale, 0.94f, PRESS_SECONDS, Easing::EaseOut);
}

void release(Animator& animator, Control& control) {
    // Released from 0.94, the spring peaks near 1.007 before it settles on 1.
    animator.start(control, MotionPart::Scale, control.motion().scale, 1.0f, RELEASE_SECONDS, Easing::Spring);
}

void wiggle(Animator& animator, Control& control) {
    // Reaches about 6.4 to one side first, then less with each swing, and ends back at offset 0.
    animator.start(control, MotionPart::Offset, glm::vec2(0.0f), glm::vec2(7.0f, 0.0f), WIGGLE_SECONDS,
                   Easing::Wiggle);
}

}  // namespace motions

}  // namespace engine
