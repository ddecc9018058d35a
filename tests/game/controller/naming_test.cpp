// SPDX-License-Identifier: GPL-3.0-or-later
// The naming card: reached after "Vamos brincar" at a first start and from the grown-ups' page,
// worked by mouse, touch, keys and pad; every kind of bad name answered on the card; and the
// family's kittens on the welcome, a new one, one chosen and one removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/text/utf8.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/letter_board.hpp"
#include "engine/ui/text_field.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/controller/overlay_find.hpp"
#include "game/controller/reach_driver.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/kitten/coats.hpp"
#include "game/pet/kitten_shelf.hpp"
#include "game/text/pet_name.hpp"

namespace {

using engine::Key;

// The naming card of a first start, reached as a player does.
const NamingScreen& open_first_naming(GameFixture& f) {
    // EXPECT rather than ASSERT stands here because gtest's ASSERT macros need a function
    // returning void, and this one returns the card. The reference goes to the game's current
    // naming screen, so the tests read it only while the mode is still Naming.
    f.start();
    EXPECT_EQ(f.game.mode(), Mode::Welcome);
    EXPECT_TRUE(f.game.first_start());
    f.tap(*f.game.welcome()->play_button());
    f.frames(1);
    EXPECT_EQ(f.game.mode(), Mode::Naming);
    return *f.game.naming();
}

// The record kept in the first kitten's file.
ZuliPetState saved(const GameFixture& f, size_t slot = 0) {
    // A new shelf is built on the save path at each call, so the answer comes from the file and
    // not from the state the running game holds.
    return ZuliKittenShelf(f.save_file()).open(slot);
}

// --- By mouse and by touch ---------------------------------------------------------------------

struct PointerCase {
    // Becomes the last part of the test's name, which gtest limits to letters, digits and
    // underscores.
    const char* name;
    bool touch;
};

class NamingByPointer : public testing::TestWithParam<PointerCase> {};

// Runs once per pointer kind. The result is looked for in the game's state, on the pet, on the HUD
// and in the file, since each of them could miss the change on its own.
TEST_P(NamingByPointer, SpellsAçaíOnTheBoardChoosesAGirlAndACoatAndKeepsThem) {
    GameFixture f;
    const NamingScreen& card = open_first_naming(f);
    ASSERT_EQ(card.field()->text(), "Nuvi");
    // Presses one control the way the current case asks for. The centre is worked out at each
    // press, so a control that moved in between is still hit.
    const auto press = [&](const engine::Control& control) {
        const glm::vec2 at = GameFixture::centre(control);
        if (GetParam().touch) {
            // The finger, and the pointer events it brings, as the window sends them.
            for (bool down : {true, false}) {
                // The finger event goes first and the pointer event second, for the press and
                // again for the release. A frame runs after each half, so the control is seen held
                // down for a frame before it is let go.
                f.platform->push_event(engine::InputEvent::touch(0, at, down));
                engine::InputEvent pointer = engine::InputEvent::mouse_button(at, engine::MOUSE_LEFT, down);
                // Marks the button event as one that a finger caused, unlike the plain tap of the
                // mouse case.
                pointer.from_touch = true;
                f.platform->push_event(pointer);
                f.frames(1);
            }
        } else {
            f.tap(at);
        }
        f.frames(1);
    };
    // One reference serves the whole test, so the board has to stay the same object while the
    // gender and the coat change.
    engine::LetterBoard& board = *card.board();
    // "Nuvi" has four letters, so four presses on the erase key leave the field empty.
    for (int i = 0; i < 4; ++i) press(*board.erase_key());
    ASSERT_EQ(card.field()->text(), "");
    // The keys are looked up by their capitals whatever goes into the field: Ç is asked for and
    // "ç" arrives, because it is not the first letter.
    for (const char* letter : {"A", "Ç", "A", "Í"}) press(*board.letter_key(letter));
    EXPECT_EQ(card.field()->text(), "Açaí") << "a capital first, then small letters";
    press(*card.gender_button(1));
    EXPECT_EQ(card.gender(), "girl");
    EXPECT_EQ(card.title(), "Como se chama a sua gatinha?");
    press(*card.coat_button(1));
    EXPECT_EQ(card.coat(), "ginger");
    // The pet changes while the card is still open, before anything is confirmed. The Escape test
    // below relies on the same trying on.
    EXPECT_EQ(f.game.pet().coat, "ginger") << "the kitten wears it at once";
    const engine::Color tint = card.portrait()->modulate();
    EXPECT_EQ(tint.r, engine::Color::hex(zuli_coat("ginger").portrait).r) << "and so does its portrait";
    press(*board.done_key());

    EXPECT_EQ(f.game.mode(), Mode::Home);
    EXPECT_EQ(f.game.state().pet_name, "Açaí");
    EXPECT_EQ(f.game.state().pet_gender, "girl");
    EXPECT_EQ(f.game.state().coat, "ginger");
    EXPECT_EQ(f.game.pet().coat, "ginger");
    EXPECT_FALSE(f.game.first_start());
    // texts() leaves out labels whose parent is a button, so the name has to stand in a label of
    // its own.
    const std::vector<std::string> hud = overlay_find::texts(f.game.hud().root);
    EXPECT_NE(std::find(hud.begin(), hud.end(), "Açaí"), hud.end()) << "the HUD is made again with the name";
    const ZuliPetState file = saved(f);
    EXPECT_EQ(file.pet_name, "Açaí");
    EXPECT_EQ(file.pet_gender, "girl");
    EXPECT_EQ(file.coat, "ginger");
}

INSTANTIATE_TEST_SUITE_P(Hands, NamingByPointer,
                         testing::Values(PointerCase{"Mouse", false}, PointerCase{"Touch", true}),
                         [](const testing::TestParamInfo<PointerCase>& info) { return info.param.name; });

// Goes through the whole coat table with a new game for each, so a coat added to ZULI_COATS is
// covered without a change here.
TEST(KittenCoat, TheKittenWearsItsSavedCoatFromTheStart) {
    for (const ZuliCoat& coat : ZULI_COATS) {
        SCOPED_TRACE(coat.id);
        GameFixture f;
        // The id is set between two raw strings. For ginger the text ends in "coat":"ginger"}, the
        // closing quote and brace coming from the second piece.
        f.write_save(R"({"version":2,"pet_name":"Mia","pet_gender":"girl","coat":")" + std::string(coat.id) +
                     R"("})");
        f.start();
        EXPECT_EQ(f.game.state().coat, coat.id);
        EXPECT_EQ(f.game.pet().coat, coat.id);
        EXPECT_FALSE(f.game.first_start());
        f.game.begin_play();
        EXPECT_EQ(f.game.mode(), Mode::Home) << "a kitten that lives here is not named again";
    }
}

// --- By keys and by pad ------------------------------------------------------------------------

struct NamingByKeys : ReachFixture {
    // Bound to the base class's game, which is already built when this member is initialised.
    ZuliMain& g = game;
    // Asks the game again at each call instead of keeping a reference, because one test closes the
    // card and opens it a second time.
    const NamingScreen& card() const { return *g.naming(); }
    // Returns void so that the ASSERT macros can be used. The driver is checked before the game
    // starts, since every later step goes through it.
    void open() {
        ASSERT_TRUE(driver->ready());
        start();
        press(Key::Enter);  // "Vamos brincar"
        ASSERT_EQ(g.mode(), Mode::Naming);
        ASSERT_EQ(focused(), card().field()) << "the name field has the focus from the start";
    }
    // The focus brought to `target` by the arrows, then Enter (the pad's A).
    void choose(const engine::Button* target) {
        // Enter acts on whatever has the focus, so it is pressed only once the arrows have
        // arrived. Without the stop here a failed search would press some other control.
        ASSERT_TRUE(reach(target)) << "out of the arrows' reach";
        press(Key::Enter);
    }
};

// The same road as the pointer test with other choices. Z, O and Ë give "Zoë", again a capital and
// then small letters, and coat button 3 is "cocoa".
TEST_P(NamingByKeys, TheBoardTheGenderAndTheCoatAnswerTheArrowsAndEnter) {
    open();
    engine::LetterBoard& board = *card().board();
    for (int i = 0; i < 4; ++i) choose(board.erase_key());
    ASSERT_EQ(card().field()->text(), "");
    for (const char* letter : {"Z", "O", "Ë"}) choose(board.letter_key(letter));
    EXPECT_EQ(card().field()->text(), "Zoë");
    choose(card().gender_button(1));
    choose(card().coat_button(3));
    EXPECT_EQ(g.pet().coat, "cocoa");
    choose(board.done_key());
    EXPECT_EQ(g.mode(), Mode::Home);
    EXPECT_EQ(g.state().pet_name, "Zoë");
    EXPECT_EQ(g.state().pet_gender, "girl");
    EXPECT_EQ(g.state().coat, "cocoa");
}

// A coat, a gender and a letter are tried and then dropped. The coat differs from the other two in
// already being on the pet, so Escape must undo it there, while the state has to read Nuvi, boy
// and cream as before.
TEST_P(NamingByKeys, FromTheGrownUpsPageEscapeKeepsWhatWasThereAndTakesTheTriedCoatOff) {
    open();
    // The name field has the focus after open(), so this Enter confirms the unedited name and
    // makes the kitten one that lives here. The second visit then starts from a saved kitten.
    press(Key::Enter);  // "Nuvi" as it stands
    ASSERT_EQ(g.mode(), Mode::Home);
    g.show_help();
    g.show_parents_corner();
    choose(overlay_find::button(g.modal(), "Mudar nome"));
    ASSERT_EQ(g.mode(), Mode::Naming);
    EXPECT_EQ(card().field()->text(), "Nuvi");
    choose(card().coat_button(4));
    EXPECT_EQ(g.pet().coat, "snow");
    choose(card().gender_button(1));
    choose(card().board()->letter_key("M"));
    press(Key::Escape);
    EXPECT_EQ(g.mode(), Mode::Home);
    EXPECT_EQ(g.state().pet_name, "Nuvi");
    EXPECT_EQ(g.state().pet_gender, "boy");
    EXPECT_EQ(g.state().coat, "cream");
    EXPECT_EQ(g.pet().coat, "cream") << "the coat tried on comes off";
}

// Escape here is no way back to the welcome: it settles the default name, ends the first start and
// writes the kitten, so the shelf read from disk counts one.
TEST_P(NamingByKeys, EscapeAtAFirstStartKeepsNuviAndAWelcomeLaterOffersAnotherKitten) {
    open();
    press(Key::Escape);
    EXPECT_EQ(g.mode(), Mode::Home);
    EXPECT_EQ(g.state().pet_name, "Nuvi");
    EXPECT_FALSE(g.first_start()) << "Nuvi lives here now";
    EXPECT_EQ(ZuliKittenShelf(save_file()).kittens().size(), 1u) << "and is saved";
    g.show_welcome();
    EXPECT_NE(g.welcome()->new_kitten_button(), nullptr);
}

// Every NamingByKeys test runs twice, once with the keyboard and once with the pad, from the same
// calls to press() and reach().
INSTANTIATE_TEST_SUITE_P(Devices, NamingByKeys, testing::Values(Device::Keyboard, Device::Pad), device_name);

TEST(NamingByTyping, TextFromTheKeyboardAndAnInputMethodGoesInAndEnterKeepsIt) {
    GameFixture f;
    const NamingScreen& card = open_first_naming(f);
    for (int i = 0; i < 4; ++i) f.platform->push_event(engine::InputEvent::key_press(Key::Backspace));
    // A dead key's letter and an input method's word come as text, as SDL sends them.
    for (const char* typed : {"Zo", "ë", " ", "Açaí"})
        f.platform->push_event(engine::InputEvent::typed(typed));
    // The four Backspaces and the four pieces of text are all sent before this one frame, so they
    // must be taken in the order sent: "Zo", "ë", a space and "Açaí".
    f.frames(1);
    EXPECT_EQ(card.field()->text(), "Zoë Açaí");
    EXPECT_TRUE(f.platform->text_input()) << "the platform's text input is on while the field has the focus";
    f.platform->push_event(engine::InputEvent::key_press(Key::Enter));
    f.frames(1);
    EXPECT_EQ(f.game.mode(), Mode::Home);
    EXPECT_EQ(f.game.state().pet_name, "Zoë Açaí");
    // The text input is looked at one frame after the card has closed, not in the frame that
    // closed it.
    f.frames(1);
    EXPECT_FALSE(f.platform->text_input()) << "and off again in play";
}

// --- Bad names -----------------------------------------------------------------------------------

struct BadName {
    // Names the test and is also what PrintTo writes.
    const char* name;
    std::string typed;        // as typed or pasted into the field (after it was emptied)
    std::string message;      // what the card says at once, or once confirmed ("" for nothing)
    bool stays_open = false;  // confirming keeps the card open
    std::string kept;         // else the name kept
};

// gtest finds this function because it shares BadName's namespace. Without it a failure would dump
// the struct's raw bytes instead of the case's name.
void PrintTo(const BadName& c, std::ostream* out) {
    *out << c.name;
}

class BadNames : public testing::TestWithParam<BadName> {};

// The text takes the platform's route into the field, then the field is confirmed directly. A case
// either keeps the card open with a message or closes it with the cleaned name.
TEST_P(BadNames, GetAClearAnswerAndLoseNothing) {
    const BadName& c = GetParam();
    GameFixture f;
    const NamingScreen& card = open_first_naming(f);
    card.field()->set_text("");
    f.platform->push_event(engine::InputEvent::typed(c.typed));
    f.frames(1);
    card.field()->confirm();
    f.frames(1);
    if (c.stays_open) {
        ASSERT_EQ(f.game.mode(), Mode::Naming);
        // Messages are compared only for cases that stay open; for the others the name kept is the
        // answer. The card is asked for again here, after the confirm.
        EXPECT_EQ(f.game.naming()->message(), c.message);
        EXPECT_EQ(f.game.state().pet_name, "Nuvi") << "nothing kept";
        return;
    }
    ASSERT_EQ(f.game.mode(), Mode::Home);
    EXPECT_EQ(f.game.state().pet_name, c.kept);
    EXPECT_EQ(saved(f).pet_name, c.kept);
    // The limit counts code points, not bytes: "Gato" with a space and the cat is 6 code points
    // but 9 bytes in UTF-8.
    EXPECT_LE(engine::code_point_count(f.game.state().pet_name), zuli_text::NAME_LIMIT);
}

// In ManyLines a run of line breaks becomes one space and the last break vanishes. The thousand
// letters stay small, as typed text gets no capital. In a new case, mind that a \x escape swallows
// every hex digit after it: "\x01o" works because o is none, while "\x01a" would be one character.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadNames,
    testing::Values(BadName{"Empty", "", "O gatinho precisa de um nome.", true, ""},
                    BadName{"Blank", "  \t  ", "O gatinho precisa de um nome.", true, ""},
                    BadName{"AThousandLetters", std::string(1000, 'a'), "", false, std::string(24, 'a')},
                    BadName{"ManyLines", "Mia\nLuna\r\n\nBento\n", "", false, "Mia Luna Bento"},
                    BadName{"ControlCharacters", "T\x01o\x7fm\x1b", "", false, "Tom"},
                    BadName{"ALetterNoFontHas", "Mi\U0010FFFD", "Uma letra não aparece no jogo: U+10FFFD",
                            true, ""},
                    BadName{"AnEmojiDejaVuDraws", "Gato \U0001F431", "", false, "Gato \U0001F431"},
                    BadName{"RightToLeft", "\u05E9\u05D9\u05E8\u05D4", "", false, "\u05E9\u05D9\u05E8\u05D4"},
                    BadName{"DirectionOverrides", "\u202EMia\u202C", "", false, "Mia"}),
    [](const testing::TestParamInfo<BadName>& info) { return info.param.name; });

// Nothing is confirmed in this test, so each message has to come from the typing alone.
TEST(BadNamesAsTyped, ACutPasteAndAnUnseenLetterAreSaidAtOnce) {
    GameFixture f;
    const NamingScreen& card = open_first_naming(f);
    card.field()->set_text("");
    f.platform->push_event(engine::InputEvent::typed(std::string(1000, 'b')));
    f.frames(1);
    EXPECT_EQ(card.message(), "Um nome cabe em até 24 letras.");
    EXPECT_EQ(card.field()->text(), std::string(24, 'b'));
    // The field was full with 24 letters. Starting again from "Li" leaves room, so the next
    // message is about the letter and not about the length.
    card.field()->set_text("Li");
    f.platform->push_event(engine::InputEvent::typed("\U0010FFFD"));
    f.frames(1);
    EXPECT_EQ(card.message(), "Uma letra não aparece no jogo: U+10FFFD");
    // U+10FFFD takes four bytes in UTF-8, yet one Backspace has to remove all of it for the
    // message to clear.
    f.platform->push_event(engine::InputEvent::key_press(Key::Backspace));
    f.frames(1);
    EXPECT_EQ(card.message(), "") << "gone with the letter";
}

}  // namespace
