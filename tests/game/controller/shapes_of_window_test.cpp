// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen laid out in windows of every supported shape, from a small phone to a large desktop:
// each pressable control at least 44 × 44 CSS pixels, inside the window and clear of the others it
// can be pressed beside; each text at least 14 CSS pixels, inside the window and within its box as
// the interface's own fonts measure it. Then a window turned mid-game and mid-card keeps the game,
// the focus and the camera's room, and turned back shows every control where it stood.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/fonts.hpp"
#include "engine/ui/letter_board.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/text_wrap.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/controller/overlay_find.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/kitten/coats.hpp"
#include "game/pet/kitten_shelf.hpp"
#include "game/screens/bubbles.hpp"
#include "game/screens/pairs.hpp"
#include "game/screens/tuning.hpp"
#include "game/world/connected_house.hpp"

namespace {

constexpr float LEAST_CONTROL = 44.0f;  // CSS pixels
constexpr float LEAST_TEXT = 14.0f;     // CSS pixels
constexpr float SLACK = 0.5f;           // canvas pixels: a rounding, not an overflow

struct Shape {
    glm::ivec2 drawable;
    float density;
};
const Shape SHAPES[] = {{{360, 640}, 1.0f},   {{1080, 1920}, 3.0f}, {{390, 844}, 1.0f},
                        {{820, 1180}, 1.0f},  {{800, 1000}, 1.0f},  {{1280, 800}, 1.0f},
                        {{1920, 1080}, 1.0f}, {{2560, 1600}, 1.0f}, {{1170, 2532}, 3.0f},
                        {{1640, 2360}, 2.0f}, {{1000, 1200}, 1.0f}};

// Kittens saved before the game starts, so it opens on the welcome of a family.
void keep_family(const GameFixture& f) {
    std::filesystem::create_directories(f.save_file().parent_path());
    ZuliKittenShelf shelf(f.save_file());
    for (const auto& [name, gender, coat] :
         {std::tuple{"Nuvi", "boy", "cream"}, std::tuple{"Mia", "girl", "ginger"},
          std::tuple{"Bento", "boy", "grey"}})
        ASSERT_TRUE(shelf.add(name, gender, coat)) << shelf.warning;
}

// The screens, each opened from the welcome card the game starts on: one line a screen (a few with
// what the game finds saved before it starts).
using Open = std::function<void(ZuliMain&)>;
struct OpenedScreen {
    std::string name;
    Open open;
    std::function<void(const GameFixture&)> saved = [](const GameFixture&) {};
};
const std::vector<OpenedScreen> SCREENS{
    {"welcome", [](ZuliMain&) {}},
    {"home", [](ZuliMain& g) { g.leave_game(); }},
    {"a room", [](ZuliMain& g) { g.leave_game(), g.change_room(1); }},
    {"a care action", [](ZuliMain& g) { g.leave_game(), g.care("bowl"); }},
    {"games", [](ZuliMain& g) { g.leave_game(), g.show_games(); }},
    {"hide-and-seek", [](ZuliMain& g) { g.leave_game(), g.start_game(Mode::Hide); }},
    {"bubbles", [](ZuliMain& g) { g.leave_game(), g.start_game(Mode::Bubbles); }},
    {"pairs", [](ZuliMain& g) { g.leave_game(), g.start_game(Mode::Pairs); }},
    {"celebration",
     [](ZuliMain& g) { g.leave_game(), g.start_game(Mode::Pairs), g.finish_game(Mode::Pairs); }},
    {"album", [](ZuliMain& g) { g.leave_game(), g.show_album(); }},
    {"wardrobe", [](ZuliMain& g) { g.leave_game(), g.show_wardrobe(); }},
    {"help", [](ZuliMain& g) { g.leave_game(), g.show_help(); }},
    {"grown-ups' corner", [](ZuliMain& g) { g.leave_game(), g.show_help(), g.show_parents_corner(); }},
    {"pause", [](ZuliMain& g) { g.leave_game(), g.toggle_pause(); }},
    {"the naming card of a first start", [](ZuliMain& g) { g.begin_play(); }},
    {"the naming card from home", [](ZuliMain& g) { g.leave_game(), g.show_naming(); }},
    {"the welcome of a family",
     [](ZuliMain& g) { ASSERT_EQ(g.welcome()->portraits().size(), 3u) << "the family shows"; }, keep_family},
};

// The control's ancestor right under the interface's root: the HUD, a screen's layer, ...
const engine::Control* layer_of(const engine::Control& control) {
    const engine::Control* at = &control;
    while (at->parent() && at->parent()->parent()) at = at->parent();
    return at;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.position.x < b.position.x + b.size.x - SLACK && b.position.x < a.position.x + a.size.x - SLACK &&
           a.position.y < b.position.y + b.size.y - SLACK && b.position.y < a.position.y + a.size.y - SLACK;
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.position.x >= outer.position.x - SLACK && inner.position.y >= outer.position.y - SLACK &&
           inner.position.x + inner.size.x <= outer.position.x + outer.size.x + SLACK &&
           inner.position.y + inner.size.y <= outer.position.y + outer.size.y + SLACK;
}

// A word: two letters or more (a "!" mark or a "◆" is a picture, not a text).
bool has_letters(const std::string& text) {
    return std::count_if(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); }) >= 2;
}

// Inside a layer of a game's pieces (the bubbles), which float where the game puts them.
bool game_piece(const engine::Control& control) {
    for (const engine::Control* at = control.parent(); at; at = at->parent())
        if (at->focus_group()) return true;
    return false;
}

bool visible_and_pressable(const engine::Button& button) {
    return button.visible_in_tree() && button.pointer_filter() != engine::PointerFilter::Ignore;
}

// In the HUD, the current screen's layer or the reminder's: not a card fading out.
bool shown_layer(GameFixture& f, const engine::Control& control) {
    const engine::Control* layer = layer_of(control);
    return layer == f.game.hud().root || layer == f.game.modal() ||
           layer == f.game.parents_corner().break_card;
}

void check_screen(GameFixture& f, engine::Fonts& fonts) {
    engine::UiRoot& ui = *f.game.interface();
    const engine::CanvasMapping canvas = f.platform->canvas();
    const float css = canvas.css_scale();
    const engine::Rect window = ui.visible_canvas();
    const engine::Control* modal = f.game.modal();
    const bool dimmed = modal && modal->pointer_filter() == engine::PointerFilter::Stop;
    std::vector<engine::Button*> pressable;
    for (engine::Button* b : overlay_find::all<engine::Button>(&ui.root())) {
        if (!visible_and_pressable(*b) || !shown_layer(f, *b)) continue;
        // Under a dimming card only the card's own buttons can be pressed.
        if (dimmed && layer_of(*b) != modal && layer_of(*b) != f.game.parents_corner().break_card) continue;
        pressable.push_back(b);
    }
    ASSERT_FALSE(pressable.empty());
    for (engine::Button* b : pressable) {
        const engine::Rect r = b->global_rect();
        const std::string name = ZuliUI::caption_of(*b) + "/" + b->tooltip();
        EXPECT_GE(std::min(r.size.x, r.size.y) * css, LEAST_CONTROL - 0.01f)
            << name << " is " << r.size.x * css << " × " << r.size.y * css << " CSS px";
        EXPECT_TRUE(inside(r, window))
            << name << " leaves the window at (" << r.position.x << ", " << r.position.y << ")";
        if (game_piece(*b)) continue;
        for (engine::Button* other : pressable) {
            if (other < b && !game_piece(*other)) {
                EXPECT_FALSE(overlap(r, other->global_rect()))
                    << name << " overlaps " << ZuliUI::caption_of(*other) << "/" << other->tooltip();
            }
        }
    }
    for (engine::Label* label : overlay_find::all<engine::Label>(&ui.root())) {
        if (!label->visible_in_tree() || !has_letters(label->text()) || !shown_layer(f, *label)) continue;
        if (dimmed && layer_of(*label) == f.game.hud().root) continue;  // under the shade
        const engine::Rect box = label->global_rect();
        EXPECT_GE(static_cast<float>(label->font_size()) * css, LEAST_TEXT - 0.01f)
            << "\"" << label->text() << "\" at " << label->font_size() * css << " CSS px";
        const std::string lines =
            label->wrap() ? engine::wrap_text(fonts, label->text(), label->font_size(), box.size.x)
                          : label->text();
        const engine::TextLayout layout = fonts.layout(lines, label->font_size());
        float width = 0.0f;
        for (float w : layout.line_widths) width = std::max(width, w);
        EXPECT_LE(width, box.size.x + SLACK)
            << "\"" << label->text() << "\" is cut: " << width << " px in " << box.size.x;
        const float free = box.size.x - width;
        const float x = label->align() == engine::TextAlign::Center  ? free * 0.5f
                        : label->align() == engine::TextAlign::Right ? free
                                                                     : 0.0f;
        const float height = layout.line_height * static_cast<float>(layout.line_widths.size());
        const float y = label->vertical_center() ? (box.size.y - height) * 0.5f : 0.0f;
        const engine::Rect ink{box.position + glm::vec2(x, y), {width, height}};
        EXPECT_TRUE(inside({ink.position, {width, std::min(height, box.size.y)}}, window))
            << "\"" << label->text() << "\" leaves the window";
        // A text beside a button (a card's title and its close button) stays off it.
        if (dynamic_cast<engine::Button*>(label->parent())) continue;
        for (engine::Button* b : pressable)
            if (layer_of(*b) == layer_of(*label) && !game_piece(*b)) {
                EXPECT_FALSE(overlap(ink, b->global_rect())) << "\"" << label->text() << "\" runs into "
                                                             << ZuliUI::caption_of(*b) << "/" << b->tooltip();
            }
    }
}

TEST(ShapesOfWindow, EveryScreenFitsFingersAndEyesAtEverySize) {
    engine::Fonts fonts;
    ASSERT_GT(fonts.face_count(), 0u);
    for (const Shape& shape : SHAPES) {
        for (const OpenedScreen& screen : SCREENS) {
            SCOPED_TRACE(std::to_string(shape.drawable.x) + " × " + std::to_string(shape.drawable.y) +
                         " at " + std::to_string(shape.density) + "x, " + screen.name);
            GameFixture f({}, shape.drawable);
            f.platform->set_density(shape.density);
            screen.saved(f);
            f.start();
            screen.open(f.game);
            f.frames(2);
            check_screen(f, fonts);
        }
    }
}

// The games' pieces on a tall window are as easy to hit as on a wide one: hide-and-seek's pieces
// reach at least a finger's width around them in the whole house and in a room, and the bubbles
// sway within the window, over none of the buttons that work while they float (the sound, the
// photo, the pause and the banner's close) and none of the care tray's.
TEST(ShapesOfWindow, TheGamesPiecesStayEasyToHit) {
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(std::to_string(shape.drawable.x) + " × " + std::to_string(shape.drawable.y));
        GameFixture f({}, shape.drawable);
        f.platform->set_density(shape.density);
        f.start_home();
        f.game.start_game(Mode::Hide);
        const float css = f.platform->canvas().css_scale();
        for (int room : {-1, 0, 2}) {
            if (room >= 0) f.game.change_room(room);
            f.game.settle_camera();
            f.frames(2);
            const auto targets = f.game.hide_and_seek()->piece_targets(f.game.interface()->visible_canvas());
            EXPECT_GE(targets.size(), room < 0 ? 8u : 2u) << "pieces in sight in view " << room;
            for (const auto& target : targets)
                EXPECT_GE(2.0f * target.reach * css, LEAST_CONTROL - 0.01f) << "piece " << target.index;
        }
        // Nuvi and the flowers take a tap a finger's width around them at the farthest view.
        f.game.leave_game();
        f.game.show_entire_house();
        f.game.zoom_by(100.0);
        f.game.settle_camera();
        f.frames(1);
        EXPECT_GE(2.0f * static_cast<float>(f.game.pet_tap_radius()) * css, LEAST_CONTROL - 0.01f) << "Nuvi";
        EXPECT_GE(2.0f * tuning::FLOWER_TAP_RADIUS * css, LEAST_CONTROL - 0.01f) << "a flower";
        if (!f.platform->canvas().portrait()) continue;
        f.game.leave_game();
        f.game.start_game(Mode::Bubbles);
        const Hud& hud = f.game.hud();
        std::vector<engine::Button*> hud_buttons{hud.sound_button, hud.photo_button, hud.pause_button};
        hud_buttons.insert(hud_buttons.end(), hud.care_buttons.begin(), hud.care_buttons.end());
        for (engine::Button* b : overlay_find::all<engine::Button>(f.game.modal()))
            if (!game_piece(*b)) hud_buttons.push_back(b);
        ASSERT_EQ(hud_buttons.size(), 10u);
        for (int frame = 0; frame < 8 * 60; frame += 5) {
            f.frames(5);
            for (const BubbleTarget& bubble : f.game.bubbles()->bubble_targets()) {
                const engine::Rect r = bubble.button->global_rect();
                ASSERT_TRUE(inside(r, f.game.interface()->visible_canvas())) << "frame " << frame;
                for (engine::Button* b : hud_buttons)
                    ASSERT_FALSE(overlap(r, b->global_rect())) << "a bubble over a button, frame " << frame;
            }
        }
    }
}

bool within(const engine::Control& control, const engine::Control& ancestor) {
    for (const engine::Control* at = &control; at; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

// On a tall window the house runs behind the HUD's strips and rows: wherever the kitten walks, in the
// whole house and in each room, its need bubble shows over none of the HUD's buttons and texts (it
// hides or comes down beside the kitten instead), and it shows with the kitten in the middle of a room
// even on the smallest phone.
TEST(ShapesOfWindow, TheNeedBubbleNeverStandsOverTheHud) {
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(std::to_string(shape.drawable.x) + " × " + std::to_string(shape.drawable.y));
        GameFixture f({}, shape.drawable);
        f.platform->set_density(shape.density);
        f.start_home();
        if (!f.platform->canvas().portrait()) continue;
        ZuliMain& g = f.game;
        const Hud& hud = g.hud();
        std::vector<const engine::Control*> hud_pieces;
        for (engine::Button* b : overlay_find::all<engine::Button>(hud.root))
            if (b->visible_in_tree()) hud_pieces.push_back(b);
        for (engine::Label* l : overlay_find::all<engine::Label>(hud.root))
            if (l->visible_in_tree() && !l->text().empty() && !within(*l, *hud.need_bubble))
                hud_pieces.push_back(l);
        ASSERT_GT(hud_pieces.size(), 20u);
        int shown = 0;
        for (int room : {-1, 0, 1, 2, 3}) {
            if (room < 0) {
                g.show_entire_house();
            } else {
                g.change_room(room);
            }
            g.settle_camera();
            const glm::vec3 centre = room < 0 ? glm::vec3(0.0f) : ZuliConnectedHouse::room_spawn(room);
            if (room >= 0) {  // in the middle of a room's view it shows
                g.pet().position = centre;
                f.frames(1);
                EXPECT_TRUE(hud.need_bubble->visible()) << "the kitten in the middle of room " << room;
            }
            for (float dx = -10.0f; dx <= 10.0f; dx += 2.5f)
                for (float dz = -10.0f; dz <= 10.0f; dz += 2.5f) {
                    g.pet().position = centre + glm::vec3(dx, 0.0f, dz);
                    f.frames(1);
                    if (!hud.need_bubble->visible()) continue;
                    ++shown;
                    const engine::Rect bubble = hud.need_bubble->global_rect();
                    for (const engine::Control* piece : hud_pieces)
                        ASSERT_FALSE(overlap(bubble, piece->global_rect()))
                            << "the bubble over a piece of the HUD in view " << room << " at " << dx << ", "
                            << dz;
                }
        }
        EXPECT_GT(shown, 0) << "the bubble shows where the kitten is in plain view";
    }
}

// Where every control of the current screen stands, in drawing order.
std::vector<engine::Rect> places(const ZuliMain& game) {
    std::vector<engine::Rect> out;
    for (engine::Control* c : overlay_find::all<engine::Control>(game.modal()))
        out.push_back(c->global_rect());
    return out;
}

TEST(ShapesOfWindow, TurningMidGameKeepsTheGameTheFocusAndTheRoom) {
    engine::Fonts fonts;
    GameFixture f;
    f.start_home();
    f.game.change_room(2);
    f.game.start_game(Mode::Pairs);
    f.game.flip_card(4);
    f.frames(2);
    const Pairs* pairs = f.game.pairs();
    ASSERT_NE(pairs, nullptr);
    engine::Button* focused = pairs->pairs_buttons()[3];
    f.game.interface()->set_focus(focused, true);
    f.frames(1);
    const std::vector<engine::Rect> landscape = places(f.game);
    const engine::Rect card_before = focused->global_rect();
    const glm::vec3 looked_at = f.game.view().focus_target;

    for (glm::ivec2 turned : {glm::ivec2(390, 844), glm::ivec2(820, 1180)}) {
        SCOPED_TRACE(std::to_string(turned.x) + " × " + std::to_string(turned.y));
        f.platform->set_drawable_size(turned);
        f.frames(1);  // laid out again within the frame
        ASSERT_EQ(f.game.pairs(), pairs) << "the same game goes on";
        EXPECT_EQ(pairs->pairs_open(), std::vector<int64_t>{4});
        EXPECT_EQ(f.game.interface()->focused_button(), focused);
        EXPECT_TRUE(f.game.interface()->focus_visible());
        EXPECT_TRUE(inside(focused->global_rect(), f.game.interface()->visible_canvas()));
        EXPECT_NE(focused->global_rect().position, card_before.position) << "the cards reflowed";
        EXPECT_TRUE(f.game.hud().portrait);
        EXPECT_FLOAT_EQ(f.game.view().zoom_target, tuning::ROOM_ZOOM);
        EXPECT_EQ(f.game.view().focus_target, looked_at) << "the camera stays on the room";
        check_screen(f, fonts);  // and laid out as if it had opened there
    }
    f.platform->set_drawable_size({1280, 800});
    f.frames(1);
    EXPECT_FALSE(f.game.hud().portrait);
    check_screen(f, fonts);
    EXPECT_EQ(f.game.interface()->focused_button(), focused);
    const std::vector<engine::Rect> back = places(f.game);
    ASSERT_EQ(back.size(), landscape.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].position, landscape[i].position) << i;
        EXPECT_EQ(back[i].size, landscape[i].size) << i;
    }
}

// The naming card turned with a name half typed and the choices made: the text, the caret, the
// gender, the coat and the focused piece stay (in sight where choices and letters take turns), and
// turned back every piece stands where it stood.
TEST(ShapesOfWindow, TurningTheNamingCardKeepsWhatIsTypedAndChosen) {
    using Pick = std::function<engine::Button*(const NamingScreen&)>;
    const std::pair<const char*, Pick> cases[] = {
        {"the field", [](const NamingScreen& n) -> engine::Button* { return n.field(); }},
        {"a coat", [](const NamingScreen& n) { return n.coat_button(3); }},
        {"a name to tap", [](const NamingScreen& n) { return n.suggestion_button(2); }},
        {"a letter", [](const NamingScreen& n) { return n.board()->letter_key("K"); }},
        {"Pronto", [](const NamingScreen& n) { return n.board()->done_key(); }},
    };
    engine::Fonts fonts;
    for (const auto& [name, pick] : cases) {
        SCOPED_TRACE(name);
        GameFixture f;
        f.start();
        f.game.begin_play();
        f.frames(2);
        const NamingScreen* card = f.game.naming();
        ASSERT_NE(card, nullptr);
        engine::UiRoot& ui = *f.game.interface();
        f.tap(*card->gender_button(1));
        f.tap(*card->coat_button(2));
        ui.set_focus(card->field(), true);
        for (int i = 0; i < 4; ++i)
            f.platform->push_event(engine::InputEvent::key_press(engine::Key::Backspace));
        f.platform->push_event(engine::InputEvent::typed("Zoë"));
        f.platform->push_event(engine::InputEvent::key_press(engine::Key::Left));
        f.frames(1);
        ASSERT_EQ(card->field()->text(), "Zoë");
        ASSERT_EQ(card->field()->caret(), 2u);
        engine::Button* focused = pick(*card);
        ui.set_focus(focused, true);
        f.frames(1);
        const std::vector<engine::Rect> landscape = places(f.game);
        const engine::Rect field_before = card->field()->global_rect();

        for (glm::ivec2 turned : {glm::ivec2(390, 844), glm::ivec2(360, 640), glm::ivec2(820, 1180),
                                  glm::ivec2(800, 1000), glm::ivec2(360, 640)}) {
            SCOPED_TRACE(std::to_string(turned.x) + " × " + std::to_string(turned.y));
            f.platform->set_drawable_size(turned);
            f.frames(1);  // laid out again within the frame
            ASSERT_EQ(f.game.naming(), card) << "the same card stays open";
            EXPECT_EQ(card->field()->text(), "Zoë");
            EXPECT_EQ(card->field()->caret(), 2u);
            EXPECT_EQ(card->gender(), "girl");
            EXPECT_EQ(card->coat(), std::string(ZULI_COATS[2].id));
            EXPECT_EQ(ui.focused_button(), focused);
            EXPECT_TRUE(ui.focus_visible());
            EXPECT_TRUE(focused->visible_in_tree()) << "the focused piece shows";
            EXPECT_TRUE(inside(focused->global_rect(), ui.visible_canvas()));
            EXPECT_LT(card->field()->global_rect().size.x, field_before.size.x)
                << "the card's own arrangement";
            check_screen(f, fonts);
        }
        f.platform->set_drawable_size({1280, 800});
        f.frames(1);
        check_screen(f, fonts);
        EXPECT_EQ(ui.focused_button(), focused);
        EXPECT_EQ(card->field()->text(), "Zoë");
        EXPECT_EQ(card->field()->caret(), 2u);
        const std::vector<engine::Rect> back = places(f.game);
        ASSERT_EQ(back.size(), landscape.size());
        for (size_t i = 0; i < back.size(); ++i) {
            EXPECT_EQ(back[i].position, landscape[i].position) << i;
            EXPECT_EQ(back[i].size, landscape[i].size) << i;
        }
        for (engine::Button* b : overlay_find::all<engine::Button>(f.game.modal()))
            EXPECT_EQ(b->visible_in_tree(), b != card->toggle_button()) << ZuliUI::caption_of(*b);
    }
}

// On the smallest phone the naming card's choices and letters take turns under the name, the button
// beside it swapping them, "Pronto" under either; where the window is tall enough all of it shows.
TEST(ShapesOfWindow, TheNamingCardTakesTurnsOnlyWhereItCannotShowEverything) {
    struct Case {
        glm::ivec2 drawable;
        bool turns;
    };
    const Case cases[] = {
        {{360, 640}, true}, {{390, 844}, false}, {{820, 1180}, false}, {{1280, 800}, false}};
    engine::Fonts fonts;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.drawable.x) + " × " + std::to_string(c.drawable.y));
        GameFixture f({}, c.drawable);
        f.start();
        f.game.begin_play();
        f.frames(2);
        const NamingScreen* card = f.game.naming();
        ASSERT_NE(card, nullptr);
        engine::Button* toggle = card->toggle_button();
        EXPECT_EQ(toggle->visible_in_tree(), c.turns);
        EXPECT_TRUE(card->choices_shown());
        EXPECT_EQ(card->letters_shown(), !c.turns);
        if (!c.turns) continue;
        for (bool letters : {true, false}) {
            f.tap(*toggle);
            f.frames(1);
            EXPECT_EQ(card->letters_shown(), letters);
            EXPECT_EQ(card->choices_shown(), !letters);
            EXPECT_TRUE(card->board()->done_key()->visible_in_tree());
            check_screen(f, fonts);
        }
        // The board still types where it shows.
        f.tap(*toggle);
        f.frames(1);
        f.tap(*card->board()->letter_key("A"));
        f.frames(1);
        EXPECT_EQ(card->field()->text(), "Nuvia");
    }
}

TEST(ShapesOfWindow, TurningKeepsTheHudsFocusStatusAndRoom) {
    struct Case {
        const char* name;
        std::function<void(GameFixture&)> before;
    };
    const Case cases[] = {
        {"home play", [](GameFixture&) {}},
        {"the pause", [](GameFixture& f) { f.game.toggle_pause(); }},
        {"bubbles", [](GameFixture& f) { f.game.start_game(Mode::Bubbles); }},
    };
    engine::Fonts fonts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f;
        f.start_home();
        f.game.change_room(3);
        f.frames(2);
        engine::UiRoot& ui = *f.game.interface();
        ui.set_focus(f.game.hud().room_buttons[1], true);
        c.before(f);
        f.frames(2);
        const Mode mode = f.game.mode();
        const std::string title = f.game.hud().room_title->text();
        const std::string status = f.game.hud().status_label->text();
        engine::Button* focused = ui.focused_button();
        const bool focus_in_hud = focused == f.game.hud().room_buttons[1];
        f.platform->set_drawable_size({390, 844});
        f.frames(1);
        check_screen(f, fonts);
        EXPECT_EQ(f.game.mode(), mode);
        EXPECT_EQ(f.game.hud().room_title->text(), title);
        EXPECT_EQ(f.game.hud().status_label->text(), status);
        if (focus_in_hud) {
            EXPECT_EQ(ui.focused_button(), f.game.hud().room_buttons[1]) << "the same button, made anew";
        } else {
            EXPECT_EQ(ui.focused_button(), focused);
        }
        for (const BubbleTarget& bubble :
             f.game.bubbles() ? f.game.bubbles()->bubble_targets() : std::vector<BubbleTarget>{})
            EXPECT_TRUE(inside(bubble.button->global_rect(), ui.visible_canvas())) << "a bubble in sight";
        EXPECT_EQ(f.game.hud().room_buttons[3]->style(engine::ButtonStyle::Normal)->fill.to_hex(),
                  std::string(palette::ROOM_CHOSEN))
            << "the room chosen stays marked";
    }
}

}  // namespace
