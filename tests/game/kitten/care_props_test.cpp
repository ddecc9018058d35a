// SPDX-License-Identifier: GPL-3.0-or-later
// The care props: the bath's foam must show whatever scarf the kitten wears.
#include "game/kitten/care_props.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/scene/color.hpp"
#include "engine/scene/mesh_instance.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/shapes.hpp"

namespace {

// CIE L*a*b* of an sRGB colour, to measure how different two colours look.
glm::vec3 lab(std::string_view hex) {
    const engine::Color c = engine::Color::hex(hex);
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    const float r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

float difference(std::string_view a, std::string_view b) {
    const glm::vec3 d = lab(a) - lab(b);
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

TEST(CareProps, EveryFoamBubbleStandsOutFromEveryScarf) {
    // Clearly told apart at a glance (the old pale aqua foam was 24 from the mint scarf).
    constexpr float CLEARLY_DIFFERENT = 25.0f;
    for (std::string_view foam : ZuliCareProps::FOAM_COLORS)
        for (std::string_view scarf : ZuliAnimatedKitten::SCARF_COLORS)
            EXPECT_GE(difference(foam, scarf), CLEARLY_DIFFERENT) << foam << " on " << scarf;
    EXPECT_LT(difference("c2e6e8", "78c5b1"), CLEARLY_DIFFERENT);  // the measure tells the old fault

    engine::Node3D group;
    ZuliCareProps::foam(&group);
    ASSERT_EQ(group.children().size(), 7u);
    std::set<engine::MaterialRef> used;
    for (const auto& child : group.children()) {
        auto* bubble = dynamic_cast<const engine::MeshInstance*>(child.get());
        ASSERT_NE(bubble, nullptr);
        used.insert(bubble->material_override);
    }
    std::set<engine::MaterialRef> foam_materials;
    for (std::string_view c : ZuliCareProps::FOAM_COLORS) foam_materials.insert(ZuliShapes::material(c));
    EXPECT_EQ(used, foam_materials);
}
