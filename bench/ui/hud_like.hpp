// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tree about the size of the game's HUD, shared by the interface benchmarks.
#include "engine/ui/progress_bar.hpp"
#include "game/interface/ui.hpp"

// About what the HUD holds: cards, two dozen labels, a dozen and a half buttons, five bars.
inline void build_hud_like(engine::Control& root) {
    const char* icons[] = {"bowl", "heart", "moon", "ball", "wash", "cards", "sofa", "kitchen", "bed"};
    ZuliUI::card(root, {16, 12}, {1248, 84});
    ZuliUI::texture(root, "home", {34, 22}, {62, 62});
    ZuliUI::label(root, "Casa da Zuli", {108, 22}, {400, 36}, 30);
    ZuliUI::label(root, "Pequenos cuidados. Grandes descobertas.", {110, 60}, {500, 24}, 17);
    auto* needs = ZuliUI::card(root, {16, 112}, {300, 230});
    for (int i = 0; i < 5; ++i) {
        ZuliUI::texture(*needs, icons[i], {20, 54.0f + i * 42.0f}, {31, 31});
        auto* bar = needs->add<engine::ProgressBar>();
        bar->set_rect({62, 62.0f + i * 42.0f}, {220, 16});
        bar->set_value(20.0 * i);
    }
    auto* tray = ZuliUI::card(root, {300, 680}, {860, 115});
    const char* captions[] = {"Comidinha", "Carinho", "Soninho", "Brincar", "Banho", "Joguinhos"};
    for (int i = 0; i < 6; ++i)
        ZuliUI::button(*tray, icons[i], captions[i], {16.0f + i * 140, 9}, {107, 97}, [] {});
    for (int i = 0; i < 4; ++i)
        ZuliUI::button(root, icons[5 + i], "Sala", {1140, 163.0f + 99 * i}, {88, 89}, [] {});
    for (int i = 0; i < 8; ++i) ZuliUI::button(root, icons[i], "", {980.0f + 40 * i, 600}, {52, 52}, [] {});
    for (int i = 0; i < 12; ++i)
        ZuliUI::label(root, "Arraste para olhar • use + e − para aproximar", {300, 640.0f - 10 * i},
                      {700, 24}, 17);
}
