// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/hud_places.hpp"

#include <algorithm>
#include <cmath>

#include "game/screens/hud_layout.hpp"

using glm::vec2;

glm::vec3 hud_shape(const engine::CanvasMapping& canvas) {
    if (!canvas.portrait()) return glm::vec3(0.0f);
    return {1.0f, std::round(canvas.canvas_width()), std::round(canvas.canvas_height())};
}

HudPlaces hud_places(const engine::Rect& visible) {
    return visible.size.x < visible.size.y ? portrait_places(visible) : landscape_places();
}

HudPlaces landscape_places() {
    using namespace hud_layout;
    HudPlaces p;
    p.header = {HEADER_POS, HEADER_SIZE};
    p.house_icon = {{34, 24}, {62, 62}};
    p.title = {{108, 24}, {300, 38}};
    p.room_chip = {ROOM_CHIP_POS, ROOM_CHIP_SIZE};
    p.stars = {STARS_POS, STARS_SIZE};
    p.sound = {SOUND_POS, TOP_BUTTON_SIZE};
    p.pause = {PAUSE_POS, TOP_BUTTON_SIZE};
    p.photo = {PHOTO_POS, TOP_BUTTON_SIZE};
    p.needs = {NEEDS_POS, NEEDS_SIZE};
    for (size_t i = 0; i < 4; ++i) {
        const vec2 row = NEEDS_POS + vec2(16, 52 + NEED_ROW * static_cast<float>(i));
        p.need_icon[i] = {row, {36, 36}};
        p.need_bar[i] = {row + vec2(46, 9), {NEEDS_SIZE.x - 80, 18}};
    }
    p.friendship = {FRIEND_POS, FRIEND_SIZE};
    p.xp_label = {FRIEND_POS + vec2(18, 12), {FRIEND_SIZE.x - 36, 24}};
    p.xp_bar = {FRIEND_POS + vec2(18, 46), {FRIEND_SIZE.x - 36, 18}};
    p.album = {ALBUM_POS, SIDE_BUTTON_SIZE};
    p.wardrobe = {WARDROBE_POS, SIDE_BUTTON_SIZE};
    p.explore = {{ROOM_BUTTON_X - 6, 132}, {ROOM_BUTTON_SIZE.x + 12, 24}};
    for (int i = 0; i < 4; ++i) {
        p.rooms[static_cast<size_t>(i)] = {room_button_pos(i), ROOM_BUTTON_SIZE};
        p.views[static_cast<size_t>(i)] = {view_button_pos(i), VIEW_BUTTON_SIZE};
    }
    p.help = {HELP_POS, HELP_SIZE};
    p.status = {STATUS_POS, STATUS_SIZE};
    p.tray = {TRAY_POS, TRAY_SIZE};
    for (int i = 0; i < 6; ++i) p.care[static_cast<size_t>(i)] = {care_button_pos(i), CARE_BUTTON_SIZE};
    return p;
}

namespace {

// Boxes of `size` in a row from `left`, `gap` apart.
template <size_t N>
void row_of(std::array<HudBox, N>& boxes, size_t first, size_t count, vec2 left, vec2 size, float gap) {
    for (size_t i = 0; i < count; ++i)
        boxes[first + i] = {left + vec2((size.x + gap) * static_cast<float>(i), 0.0f), size};
}

}  // namespace

HudPlaces portrait_places(const engine::Rect& visible) {
    constexpr float MARGIN = 8.0f;
    constexpr float GAP = 6.0f;
    constexpr float BUTTON = 54.0f;  // the small square buttons: top strip, rooms, views
    HudPlaces p;
    p.portrait = true;
    p.subtitle = false;
    p.pet_name = false;
    p.side_captions = false;
    const float left = visible.position.x + MARGIN;
    const float right = visible.position.x + visible.size.x - MARGIN;
    const float width = right - left;
    const float top = visible.position.y + MARGIN;
    const float bottom = visible.position.y + visible.size.y - MARGIN;

    // The top strip: the title at the left, then the stars and three buttons at the right.
    p.header = {{left, top}, {width, BUTTON + 12.0f}};
    const float strip_y = top + 6.0f;
    p.pause = {{right - 6.0f - BUTTON, strip_y}, {BUTTON, BUTTON}};
    p.sound = {p.pause.pos - vec2(BUTTON + GAP, 0.0f), {BUTTON, BUTTON}};
    p.photo = {p.sound.pos - vec2(BUTTON + GAP, 0.0f), {BUTTON, BUTTON}};
    const bool roomy = width >= 470.0f;
    p.house_icon = roomy ? HudBox{{left + 10.0f, strip_y + 5.0f}, {44, 44}} : HudBox{};
    const float title_left = roomy ? left + 60.0f : left + 12.0f;
    p.title = {{title_left, strip_y + 10.0f}, {p.photo.pos.x - GAP - title_left, 34.0f}};
    p.title_font = roomy ? 24 : 19;

    // The needs in a row of four, and the friendship under them, on one slim card.
    p.needs = {{left, p.header.pos.y + p.header.size.y + GAP}, {width, 84.0f}};
    const float need_w = (width - 16.0f) / 4.0f;
    for (size_t i = 0; i < 4; ++i) {
        const vec2 at = p.needs.pos + vec2(8.0f + need_w * static_cast<float>(i), 8.0f);
        p.need_icon[i] = {at, {30, 30}};
        p.need_bar[i] = {at + vec2(34.0f, 9.0f), {need_w - 42.0f, 12.0f}};
    }
    p.friendship = {};
    p.xp_font = 16;
    p.xp_label = {p.needs.pos + vec2(12.0f, 46.0f), {std::min(190.0f, width * 0.5f), 28.0f}};
    const float xp_left = p.xp_label.pos.x + p.xp_label.size.x + 6.0f;
    p.xp_bar = {{xp_left, p.needs.pos.y + 54.0f}, {p.needs.pos.x + width - 12.0f - xp_left, 12.0f}};

    // The room's name, under the needs.
    p.room_font = 18;
    // The room's name under them, the stars beside it.
    const float chip_y = p.needs.pos.y + p.needs.size.y + GAP;
    p.stars = {{right - 80.0f, chip_y}, {80.0f, 42.0f}};
    const float chip_w = std::min(300.0f, p.stars.pos.x - GAP - left);
    p.room_chip = {{left + (p.stars.pos.x - GAP - left - chip_w) * 0.5f, chip_y}, {chip_w, 42.0f}};
    p.explore = {};

    // From the bottom up: the tray, in one row where six captions fit, else two rows of three.
    const int columns = width >= 600.0f ? 6 : 3;
    const float cell_h = columns == 6 ? 82.0f : 70.0f;
    const float rows = columns == 6 ? 1.0f : 2.0f;
    const float tray_h = rows * cell_h + (rows - 1.0f) * GAP + 12.0f;
    p.tray = {{left, bottom - tray_h}, {width, tray_h}};
    const float cell_w =
        (width - 12.0f - GAP * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    for (size_t i = 0; i < 6; ++i) {
        const auto column = static_cast<float>(i % static_cast<size_t>(columns));
        const auto row = static_cast<float>(i / static_cast<size_t>(columns));
        p.care[i] = {p.tray.pos + vec2(6.0f + (cell_w + GAP) * column, 6.0f + (cell_h + GAP) * row),
                     {cell_w, cell_h}};
    }

    // Above the tray: the album, the wardrobe and the four views; above them the rooms and help.
    const float views_y = p.tray.pos.y - GAP - BUTTON;
    const float rooms_y = views_y - GAP - BUTTON;
    const vec2 square{BUTTON, BUTTON};
    p.album = {{left, views_y}, square};
    p.wardrobe = {{left + BUTTON + GAP, views_y}, square};
    row_of(p.views, 0, 4, {right - 4.0f * BUTTON - 3.0f * GAP, views_y}, square, GAP);
    row_of(p.rooms, 0, 4, {left, rooms_y}, {BUTTON + 10.0f, BUTTON}, GAP);
    p.help = {{right - BUTTON, rooms_y}, square};

    // The status line above them, two lines where it needs them.
    p.status_font = 16;
    p.status = {{left + 10.0f, rooms_y - GAP - 52.0f}, {width - 20.0f, 46.0f}};
    return p;
}
