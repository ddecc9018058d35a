// SPDX-License-Identifier: GPL-3.0-or-later
// Typing a name: the text field's edits by code point, the keys it takes, the platform's text input
// following the focus, and the letter board for a player with no keyboard.
#include "engine/ui/text_field.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/app/headless_platform.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/letter_board.hpp"
#include "engine/ui/ui_root.hpp"

using engine::InputEvent;
using engine::Key;
using engine::TextField;

namespace {

// Every row runs on a field of its own, so rows can be added or reordered freely. Lengths and
// caret places are counted in code points: "Açaí" is six bytes in UTF-8, yet the caret stands at 4
// after it.
TEST(TextField, EditsWholeCodePointsWithinItsLimitOnOneLine) {
    using Edit = std::function<void(TextField&)>;
    // The text is captured by value because the parameter is gone once the lambda returns, while
    // the edit runs later from the table.
    const auto type = [](std::string text) { return Edit([text](TextField& f) { f.insert(text); }); };
    const Edit back = [](TextField& f) { f.erase_before(); };
    const Edit del = [](TextField& f) { f.erase_after(); };
    const Edit left = [](TextField& f) { f.move_caret(-1); };
    const Edit right = [](TextField& f) { f.move_caret(1); };
    const Edit home = [](TextField& f) { f.caret_home(); };
    const Edit end = [](TextField& f) { f.caret_end(); };
    struct Case {
        const char* what;
        size_t limit;
        std::vector<Edit> edits;
        std::string text;
        size_t caret;  // code points before it
    };
    // Edits run left to right. With a limit of 3, "ab" leaves room for one letter, so "çd" adds
    // only the ç and "e" adds nothing. From the end of "Zoë" two steps left put the caret at 1,
    // and the "x" typed there moves it to 2. Some literals are split in two, as in "\x7f" "d",
    // because a hex escape takes every hex digit after it and would swallow the letter. In the row
    // of broken bytes, 0xff begins no UTF-8 sequence and 0xc3 lacks its second byte; the "b" after
    // them must survive.
    const std::vector<Case> cases = {
        {"letters made by dead keys", 24, {type("A"), type("ç"), type("a"), type("í")}, "Açaí", 4},
        {"backspace takes a whole accented letter", 24, {type("Açaí"), back}, "Aça", 3},
        {"backspace takes a whole emoji", 24, {type("Gato🐈"), back, back}, "Gat", 3},
        {"a decomposed letter goes one code point at a time", 24, {type("Zoe\xcc\x88"), back}, "Zoe", 3},
        {"the caret moves by letters", 24, {type("Zoë"), left, left, type("x")}, "Zxoë", 2},
        {"home and end", 24, {type("Mia"), home, type("A"), end, type("!")}, "AMia!", 5},
        {"delete takes the letter after the caret", 24, {type("Mãe"), home, right, del}, "Me", 1},
        {"nothing to erase at the ends", 24, {type("ab"), del, home, back}, "ab", 0},
        {"the caret stops at the ends", 24, {type("ab"), right, right, home, left, left}, "ab", 0},
        {"a paste is cut at the limit", 5, {type("abcdefgh")}, "abcde", 5},
        {"typing stops at the limit", 3, {type("ab"), type("çd"), type("e")}, "abç", 3},
        {"the limit counts letters, not bytes", 3, {type("🐱🐱🐱🐱")}, "🐱🐱🐱", 3},
        {"line breaks and control characters never go in",
         24,
         {type("a\nb\r\tc\x1b\x7f"
               "d")},
         "abcd",
         4},
        {"a line separator is no letter either",
         24,
         {type("a\xe2\x80\xa8"
               "b")},
         "ab",
         2},
        {"broken bytes are left out",
         24,
         {type("a\xff\xc3"
               "b")},
         "ab",
         2},
        {"right-to-left letters stay in the order typed", 24, {type("مش"), type("مش")}, "مشمش", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextField field;
        // The limit is set before the edits because it is applied as text goes in: a paste keeps
        // what fits and loses its tail.
        field.set_limit(c.limit);
        for (const Edit& edit : c.edits) edit(field);
        EXPECT_EQ(field.text(), c.text);
        EXPECT_EQ(field.caret_index(), c.caret);
    }
}

// The field is driven directly here, with no screen and no focus, so only its own handling of keys
// and text is tested. It keeps a text to go back to, which set_text and a confirmation both renew
// and which typing leaves alone.
TEST(TextField, EnterConfirmsAndEscapePutsBackWhatWasThere) {
    TextField field;
    std::vector<std::string> confirmed, changes;
    int cancels = 0;
    field.on_confirm([&](const std::string& text) { confirmed.push_back(text); });
    field.on_change([&](const std::string& text) { changes.push_back(text); });
    field.on_cancel([&] { ++cancels; });
    // Setting the text also puts the caret at its end, so the Backspace below takes the "i" and
    // "Nuvi" becomes "Nuv", then "Nuva".
    field.set_text("Nuvi");
    EXPECT_EQ(field.caret_index(), 4u);
    field.key_input(InputEvent::key_press(Key::Backspace));
    field.take_text("a");
    EXPECT_EQ(field.text(), "Nuva");
    // A true result says the field took the key. On a real screen that is what keeps the same
    // Escape from going on to the game.
    EXPECT_TRUE(field.key_input(InputEvent::key_press(Key::Escape)));
    EXPECT_EQ(field.text(), "Nuvi") << "Escape keeps what was there";
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(confirmed.empty());

    field.take_text("!");
    EXPECT_TRUE(field.key_input(InputEvent::key_press(Key::Enter)));
    EXPECT_EQ(confirmed, (std::vector<std::string>{"Nuvi!"}));
    field.take_text("?");
    // Called directly, this does what Escape does: "Nuvi!?" goes back to "Nuvi!", the text
    // confirmed last, and not to the "Nuvi" set at the start.
    field.cancel();
    EXPECT_EQ(field.text(), "Nuvi!") << "what was confirmed is what Escape goes back to";
    // Putting the text back is reported as a change too. If only the typing were, a listener would
    // be left holding "Nuvi!?".
    EXPECT_EQ(changes.back(), "Nuvi!");

    field.set_text("Mia");
    field.set_limit(2);
    EXPECT_EQ(field.text(), "Mi") << "a lower limit cuts the text";
}

// Stands in for the game behind the interface: it keeps a copy of each event that no control took,
// in order of arrival. An empty list therefore means the interface used everything.
class Recorder : public engine::AppHandler {
  public:
    void handle_unhandled_input(const InputEvent& event) override { unhandled.push_back(event); }
    // Looks through everything since the list was last cleared, and does not tell a pad's key from
    // the keyboard's. A test that asks about one certain press must know that the same key was not
    // let through earlier.
    bool saw_key(Key key) const {
        for (const InputEvent& e : unhandled)
            if (e.type == engine::InputType::Key && e.key == key) return true;
        return false;
    }
    std::vector<InputEvent> unhandled;
};

// A field and a button on the headless platform, with events along the platform's own route.
class Typing : public ::testing::Test {
  protected:
    // The handler and the interface are connected before the platform starts, so its first step
    // already runs with both. The field is added before the button, which is the order Tab takes
    // them in.
    void SetUp() override {
        platform.set_handler(&recorder);
        platform.set_interface(&ui);
        field = ui.root().add<TextField>();
        // The field spans x 400 to 880 and y 200 to 264, so the tests' tap at 500, 230 lands on
        // it. Moving it means moving those taps.
        field->set_rect({400.0f, 200.0f}, {480.0f, 64.0f});
        field->set_limit(24);
        field->set_text("Nuvi");
        other = ui.root().add<engine::Button>();
        other->set_rect({400.0f, 600.0f}, {200.0f, 80.0f});
        platform.start();
        platform.step();
    }
    // Events are handled by the time push_event returns, so a test can look at the focus or the
    // text straight after a tap, without a step.
    void tap(glm::vec2 at) {
        platform.push_event(InputEvent::press(at));
        platform.push_event(InputEvent::release(at));
    }
    // Sends the press alone, with no release after it. A pad's button comes as the same Key as the
    // keyboard's, and only from_pad tells them apart.
    void key(Key k, bool from_pad = false) {
        InputEvent e = InputEvent::key_press(k);
        e.from_pad = from_pad;
        platform.push_event(e);
    }
    engine::HeadlessPlatform platform;
    engine::UiRoot ui{ZULI_SOURCE_DIR};
    Recorder recorder;
    TextField* field = nullptr;
    engine::Button* other = nullptr;
};

TEST_F(Typing, TextInputIsOnOnlyWhileTheFieldHasTheFocus) {
    EXPECT_FALSE(platform.text_input());
    platform.push_event(InputEvent::typed("x"));
    EXPECT_EQ(field->text(), "Nuvi") << "no focus, no typing";
    ASSERT_FALSE(recorder.unhandled.empty());
    EXPECT_EQ(recorder.unhandled.back().type, engine::InputType::Text) << "the game may see it";

    tap({500.0f, 230.0f});
    EXPECT_TRUE(field->has_focus());
    // The tap has already moved the focus, but the platform's text input is asked for only after a
    // step. The later checks step first for the same reason.
    platform.step();
    EXPECT_TRUE(platform.text_input());
    EXPECT_TRUE(ui.wants_text());
    // The input method is told where the field stands, in the drawable's pixels.
    const engine::Rect place = field->global_rect();
    // The area is compared with the field's rectangle without any scaling, which holds while one
    // canvas unit is one pixel of the drawable. A headless platform of another size would need the
    // mapping applied here.
    const engine::ScreenRect area = platform.text_input_area();
    EXPECT_EQ(area.x0, static_cast<int>(place.position.x));
    EXPECT_EQ(area.y0, static_cast<int>(place.position.y));
    EXPECT_EQ(area.x1, static_cast<int>(place.position.x + place.size.x));
    EXPECT_EQ(area.y1, static_cast<int>(place.position.y + place.size.y));

    // Tab is not kept by the field as a letter would be; it still moves the focus. With only two
    // controls on this screen, a second Tab comes back to the field.
    key(Key::Tab);  // to the other button
    EXPECT_EQ(ui.focused_button(), other);
    platform.step();
    EXPECT_FALSE(platform.text_input());
    EXPECT_TRUE(platform.text_input_area().empty());

    key(Key::Tab);  // round again to the field
    platform.step();
    EXPECT_TRUE(platform.text_input());
    // No key or tap moves the focus here: hiding the field must be enough by itself to end text
    // input at the next step.
    field->set_visible(false);  // its card went away
    platform.step();
    EXPECT_FALSE(platform.text_input());
}

TEST_F(Typing, KeysAndTextReachTheFieldAndNotTheGame) {
    tap({500.0f, 230.0f});
    platform.step();
    // Drops whatever the set-up and the tap let through, so the check for an empty list below
    // speaks of the typing alone.
    recorder.unhandled.clear();
    // "Nuvi" loses its "i" and gains "a", then "p+- " makes "Nuvap+- ". Home and Delete take the
    // "N", End and Left put the caret before the last space, and "ë" goes in there: "uvap+-ë ".
    // The key presses add no letters themselves, since text comes as an event of its own; if Space
    // did, there would be two spaces.
    key(Key::Backspace);
    platform.push_event(InputEvent::typed("a"));
    // "p", "+" and Space type letters here: their keys must not take a photo, zoom or press.
    for (Key k : {Key::P, Key::Plus, Key::Minus, Key::Space}) key(k);
    platform.push_event(InputEvent::typed("p+- "));
    key(Key::Home);
    key(Key::Delete);
    key(Key::End);
    key(Key::Left);
    platform.push_event(InputEvent::typed("ë"));
    EXPECT_EQ(field->text(), "uvap+-ë ");
    EXPECT_TRUE(recorder.unhandled.empty()) << "nothing went past the field";

    std::string confirmed;
    field->on_confirm([&](const std::string& text) { confirmed = text; });
    key(Key::Enter);
    EXPECT_EQ(confirmed, "uvap+-ë ");
    // The field keeps the focus after Enter, so the Escape that follows still reaches it and takes
    // off the "zz".
    field->take_text("zz");
    key(Key::Escape);
    EXPECT_EQ(field->text(), "uvap+-ë ");
    EXPECT_FALSE(recorder.saw_key(Key::Escape)) << "Escape cancelled the typing, not the screen";

    // A pad's Start and Y keep their use while the field has the focus.
    key(Key::Pause, true);
    // Only from_pad sets these presses apart from the keyboard's. A field that took every key
    // without looking at it would leave a pad player with no way to pause while typing.
    key(Key::Follow, true);
    EXPECT_TRUE(recorder.saw_key(Key::Pause));
    EXPECT_TRUE(recorder.saw_key(Key::Follow));

    key(Key::Tab);
    // The P pressed in the field was never recorded, so this press, with the focus on the other
    // button, is the only one that can satisfy the check.
    key(Key::P);
    EXPECT_TRUE(recorder.saw_key(Key::P)) << "away from the field the key is the game's again";
}

// Two rows of four. Each key has a capital and a small form; the board types one or the other by
// what stands before the caret, and letter_key looks a key up by its capital.
std::vector<std::vector<engine::LetterKey>> board_rows() {
    return {{{"A", "a"}, {"B", "b"}, {"Ç", "ç"}, {"Ë", "ë"}},
            {{"M", "m"}, {"I", "i"}, {"Z", "z"}, {"O", "o"}}};
}

class Board : public Typing {
  protected:
    void SetUp() override {
        // The base set-up must come first: it makes the field that the board is given to type
        // into.
        Typing::SetUp();
        board = ui.root().add<engine::LetterBoard>(
            field, board_rows(), engine::LetterBoard::Captions{"espaço", "apagar", "Pronto"});
        board->set_position({300.0f, 320.0f});
        // Clears the "Nuvi" of the base set-up, so the expected texts hold only what the board
        // typed and the first letter begins a word.
        field->set_text("");
        field->on_confirm([this](const std::string& text) { confirmed = text; });
    }
    glm::vec2 centre(const engine::Button* b) const {
        const engine::Rect r = b->global_rect();
        return r.position + r.size * 0.5f;
    }
    engine::LetterBoard* board = nullptr;
    std::string confirmed;
};

TEST_F(Board, KeysLaidOutInRowsWithTheLastRowBelow) {
    // Eight letters, then the space, erase and done keys.
    ASSERT_EQ(board->keys().size(), 11u);
    const engine::Rect a = board->letter_key("A")->global_rect(), m = board->letter_key("M")->global_rect();
    EXPECT_EQ(a.position.x, m.position.x);
    EXPECT_LT(a.position.y, m.position.y);
    EXPECT_GT(board->space_key()->global_rect().position.y, m.position.y);
    EXPECT_EQ(board->key_label(board->done_key())->text(), "Pronto");
    // A letter the board does not have gives null, so a misspelled letter in a test would hand a
    // null key to centre().
    EXPECT_EQ(board->letter_key("Q"), nullptr);
    // Every key lies within the board and no two overlap.
    for (size_t i = 0; i < board->keys().size(); ++i) {
        const engine::Rect r = board->keys()[i]->global_rect();
        EXPECT_GE(r.position.x, board->global_rect().position.x);
        EXPECT_LE(r.position.x + r.size.x, board->global_rect().position.x + board->size().x + 0.01f);
        for (size_t j = 0; j < i; ++j) {
            const engine::Rect o = board->keys()[j]->global_rect();
            // Two rectangles are apart if one lies wholly past the other on either axis. Edges
            // that just touch count as apart.
            const bool apart =
                r.position.x >= o.position.x + o.size.x || o.position.x >= r.position.x + r.size.x ||
                r.position.y >= o.position.y + o.size.y || o.position.y >= r.position.y + r.size.y;
            EXPECT_TRUE(apart) << i << " " << j;
        }
    }
}

// The same keys placed again in rows of another length (a narrow card): read in order, row by row,
// within the board and apart, the last row under every letter, and still typing their letters.
TEST_F(Board, ArrangedAgainTheSameKeysReadInOrderAndStillType) {
    struct Case {
        size_t per_row;
        std::vector<size_t> lengths;  // the letters' rows expected
    };
    // Eight letters at three a row fill rows of 3, 3 and 2. Zero keeps the rows the board was
    // built with, here 4 and 4.
    const Case cases[] = {{3, {3, 3, 2}}, {5, {5, 3}}, {8, {8}}, {0, {4, 4}}};
    // Copied before anything is arranged, to show that arranging moves the same buttons and makes
    // no new ones. Pointers to keys, and a focus on one of them, thus stay good.
    const std::vector<engine::Button*> keys = board->keys();
    const char* const order[] = {"A", "B", "Ç", "Ë", "M", "I", "Z", "O"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.per_row);
        engine::LetterBoard::Geometry geometry;
        geometry.key = {48.0f, 50.0f};
        geometry.gap = 4.0f;
        geometry.font_size = 20;
        board->arrange(c.per_row, geometry);
        ASSERT_EQ(board->keys(), keys) << "the same buttons";
        size_t index = 0;
        float last_letter_bottom = 0.0f;
        for (size_t row = 0; row < c.lengths.size(); ++row) {
            for (size_t i = 0; i < c.lengths[row]; ++i, ++index) {
                const engine::Button* key = board->letter_key(order[index]);
                ASSERT_EQ(key, keys[index]);
                const engine::Rect r = key->global_rect();
                EXPECT_EQ(r.size, geometry.key);
                // Rows are a key's height and a gap apart, so their tops lie at 0, 54 and 108
                // below the board's own.
                EXPECT_FLOAT_EQ(r.position.y - board->global_rect().position.y, row * (50.0f + 4.0f))
                    << order[index];
                // The first letter of a row has no neighbour to its left: the key before it in the
                // list ends the row above. Within a row the step is 48 + 4 = 52.
                if (i > 0) {
                    EXPECT_FLOAT_EQ(r.position.x - keys[index - 1]->global_rect().position.x, 52.0f);
                }
                EXPECT_EQ(board->key_label(key)->font_size(), 20);
                EXPECT_EQ(board->key_label(key)->size(), geometry.key);
                last_letter_bottom = r.position.y + r.size.y;
            }
        }
        EXPECT_EQ(index, 8u);
        for (size_t i = 0; i < keys.size(); ++i) {
            const engine::Rect r = keys[i]->global_rect();
            EXPECT_GE(r.position.x, board->global_rect().position.x);
            EXPECT_LE(r.position.x + r.size.x, board->global_rect().position.x + board->size().x + 0.01f);
            EXPECT_LE(r.position.y + r.size.y, board->global_rect().position.y + board->size().y + 0.01f);
            for (size_t j = 0; j < i; ++j) {
                const engine::Rect o = keys[j]->global_rect();
                EXPECT_TRUE(
                    r.position.x >= o.position.x + o.size.x || o.position.x >= r.position.x + r.size.x ||
                    r.position.y >= o.position.y + o.size.y || o.position.y >= r.position.y + r.size.y)
                    << i << " " << j;
            }
        }
        for (engine::Button* last : {board->space_key(), board->erase_key(), board->done_key()})
            EXPECT_GE(last->global_rect().position.y, last_letter_bottom);
        // Emptied for each arrangement, so that Z begins a word and comes out as a capital while O
        // after it comes out small.
        field->set_text("");
        tap(centre(board->letter_key("Z")));
        tap(centre(board->letter_key("O")));
        EXPECT_EQ(field->text(), "Zo");
    }
}

// Placed in an order of its own (the alphabet's, on a narrow board), the letters read in that order
// row by row and Tab goes through them so; an order that is not every letter once is not followed.
TEST_F(Board, ArrangedInAnOrderOfItsOwnTheLettersReadAndTabInThatOrder) {
    const char* const built[] = {"A", "B", "Ç", "Ë", "M", "I", "Z", "O"};
    const std::vector<size_t> reversed{7, 6, 5, 4, 3, 2, 1, 0};
    // Letter 0 comes twice and letter 7 is missing, so following this order would lose a key.
    const std::vector<size_t> repeated{0, 0, 1, 2, 3, 4, 5, 6};
    struct Case {
        std::vector<size_t> order;
        std::vector<size_t> read;  // the letters, by their place as built, in reading order
    };
    // Each entry is a letter's place as built. Reversed in rows of three, the board reads O Z I, M
    // Ë Ç, B A. The repeated order comes second on purpose: the letters must go back to the built
    // order, not stay reversed from the case before.
    const Case cases[] = {{reversed, reversed}, {repeated, {0, 1, 2, 3, 4, 5, 6, 7}}};
    engine::LetterBoard::Geometry geometry;
    geometry.key = {48.0f, 50.0f};
    geometry.gap = 4.0f;
    for (const Case& c : cases) {
        board->arrange(3, geometry, c.order);
        // Higher comes first, and on the same height the one further left. Heights can be compared
        // exactly because the keys of a row share one.
        const auto reading = [](const engine::Rect& a, const engine::Rect& b) {
            return a.position.y < b.position.y ||
                   (a.position.y == b.position.y && a.position.x < b.position.x);
        };
        for (size_t i = 1; i < c.read.size(); ++i)
            EXPECT_TRUE(reading(board->letter_key(built[c.read[i - 1]])->global_rect(),
                                board->letter_key(built[c.read[i]])->global_rect()))
                << built[c.read[i - 1]] << " before " << built[c.read[i]];
        // Starting on the first letter, seven Tabs must visit the rest, so the focus order has to
        // follow the arrangement and not the order in which the buttons were made.
        ui.set_focus(board->letter_key(built[c.read[0]]), true);
        for (size_t i = 1; i < c.read.size(); ++i) {
            key(Key::Tab);
            EXPECT_EQ(ui.focused_button(), board->letter_key(built[c.read[i]]))
                << "Tab to " << built[c.read[i]];
        }
    }
}

TEST_F(Board, ByMouseAndTouchANameIsSpelledAndConfirmed) {
    for (const char* letter : {"Z", "O", "Ë"}) tap(centre(board->letter_key(letter)));
    tap(centre(board->space_key()));
    // By touch: the finger, and the pointer events it brings.
    for (const char* letter : {"M", "I", "A", "A"}) {
        const glm::vec2 at = centre(board->letter_key(letter));
        // A finger's tap comes as a touch and as pointer events marked from_touch. Each tap must
        // type one letter, not one for each kind: M, I, A, A gives "Miaa", and the erase key then
        // leaves "Mia".
        platform.push_event(InputEvent::touch(0, at, true));
        InputEvent press = InputEvent::press(at);
        press.from_touch = true;
        platform.push_event(press);
        platform.push_event(InputEvent::touch(0, at, false));
        InputEvent release = InputEvent::release(at);
        release.from_touch = true;
        platform.push_event(release);
    }
    tap(centre(board->erase_key()));
    EXPECT_EQ(field->text(), "Zoë Mia") << "capitals where a word begins";
    tap(centre(board->done_key()));
    EXPECT_EQ(confirmed, "Zoë Mia");
}

TEST_F(Board, ByPadAndFocusRingAloneANameIsSpelled) {
    // The pad: the cross moves the ring over the board, A presses.
    ui.set_focus(board->letter_key("A"), true);
    // The ring was shown when the focus was set, so the first press already moves it, from A to B.
    // Were it hidden, that press would only bring it into sight.
    key(Key::Right, true);
    key(Key::Right, true);
    EXPECT_EQ(ui.focused_button(), board->letter_key("Ç"));
    key(Key::Enter, true);  // Ç
    key(Key::Down, true);
    EXPECT_EQ(ui.focused_button(), board->letter_key("Z"));
    key(Key::Enter, true);  // z
    platform.step();
    EXPECT_TRUE(platform.text_input()) << "a keyboard still types while a board key has the focus";
    platform.push_event(InputEvent::typed("é"));
    // Backspace edits the field though a board key has the focus: "Çzé" goes to "Çz" and then "Ç".
    // The caret is then inside a word, so the Z key types its small form.
    key(Key::Backspace);
    key(Key::Backspace);
    key(Key::Enter, true);  // z again, small after the Ç
    EXPECT_EQ(field->text(), "Çz");
    // The keyboard alone: Tab to "Pronto", Enter.
    ui.set_focus(board->done_key(), true);
    key(Key::Enter);
    EXPECT_EQ(confirmed, "Çz");
    // Escape on the board cancels the field, as on the field itself.
    field->take_text("x");
    // Done has just confirmed "Çz", so that is what Escape goes back to from "Çzx", even with the
    // focus on a letter and the key coming from a pad.
    ui.set_focus(board->letter_key("A"), true);
    key(Key::Escape, true);
    EXPECT_EQ(field->text(), "Çz");
    EXPECT_FALSE(recorder.saw_key(Key::Escape));
}

}  // namespace
