// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/focus_navigation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The rectangle turned so that `direction` points along +x: then one rule serves all four ways.
struct Span {
    float near_edge, far_edge, centre;    // along the direction
    float side_lo, side_hi, side_centre;  // across it
};

Span along(const Rect& r, FocusDirection direction) {
    const glm::vec2 lo = r.position, hi = r.position + r.size, c = r.position + r.size * 0.5f;
    switch (direction) {
        case FocusDirection::Right:
            return {lo.x, hi.x, c.x, lo.y, hi.y, c.y};
        case FocusDirection::Left:
            return {-hi.x, -lo.x, -c.x, lo.y, hi.y, c.y};
        case FocusDirection::Down:
            return {lo.y, hi.y, c.y, lo.x, hi.x, c.x};
        case FocusDirection::Up:
        default:
            return {-hi.y, -lo.y, -c.y, lo.x, hi.x, c.x};
    }
}

}  // namespace

int nearest_in_direction(const Rect& from, const std::vector<Rect>& candidates, FocusDirection direction) {
    const Span f = along(from, direction);
    int best = -1;
    float best_score = std::numeric_limits<float>::max();
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Span c = along(candidates[i], direction);
        // Beyond the centre that way, and nearer that way than aside (within about 70 degrees),
        // so rings that overlap still lead to each other.
        const float forward = c.centre - f.centre;
        if (forward <= 0.5f || 3.0f * forward < std::abs(c.side_centre - f.side_centre)) continue;
        const float ahead = std::max(0.0f, c.near_edge - f.far_edge);
        const float aside = std::max({0.0f, c.side_lo - f.side_hi, f.side_lo - c.side_hi});
        // The centres' distances break ties between candidates equally near by their edges.
        const float score =
            ahead + 2.0f * aside + 0.01f * ((c.centre - f.centre) + std::abs(c.side_centre - f.side_centre));
        if (score < best_score) {
            best_score = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int nearest_to(const Rect& from, const std::vector<Rect>& candidates) {
    const glm::vec2 centre = from.position + from.size * 0.5f;
    int best = -1;
    float best_distance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < candidates.size(); ++i) {
        const glm::vec2 d = candidates[i].position + candidates[i].size * 0.5f - centre;
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < best_distance) {
            best_distance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace engine
