// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the game shows fits its box in every language, as the Portuguese does. The game is played
// headless through each of its screens and statuses once per language, the same steps every time;
// after each step every visible label is measured with the interface's own font code. Where the
// Portuguese fits its box the translation must too; where a box is drawn to the Portuguese text's
// own size (it spills over on purpose), the translation may be no wider or taller than that text.
// The same walk shows that no text is left unmarked (a label that reads the same in another language
// must be a translation the catalog gives, or a name) and that every catalog entry is seen on screen.
// It is walked with two kittens, a boy and a girl, so that both forms of every text about the kitten
// are seen and measured.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "catalog_text.hpp"
#include "engine/text/mo_catalog.hpp"
#include "engine/ui/fonts.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/controller/overlay_find.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/pet/pet_state.hpp"
#include "game/text/game_language.hpp"

namespace {

struct Shown {
    std::string text;
    engine::Rect box;
    int font_size = 0;
    engine::TextAlign align = engine::TextAlign::Left;
    bool vertical_center = false;
    bool on_button = false;                  // a button's caption
    const engine::Control* layer = nullptr;  // the top-level layer it is in (the HUD, a card, ...)
};
struct ShownButton {
    engine::Rect box;
    const engine::Control* layer = nullptr;
};
struct Step {
    std::string name;
    std::vector<Shown> labels;
    std::vector<ShownButton> buttons;
    std::vector<std::string> tooltips;  // a tooltip's box is made to its text: seen, not measured
};

// The kittens the walks are played with: the new game's own, and a girl.
struct Kitten {
    std::string name;
    std::string gender;
};
const Kitten KITTENS[] = {{"Nuvi", "boy"}, {"Mia", "girl"}};

// The language the walk under way speaks.
std::string& walk_language() {
    static std::string language;
    return language;
}

// Presses the open card's button that shows the icon `id`.
void press_icon(GameFixture& f, const std::string& id) {
    for (engine::Button* button : overlay_find::all<engine::Button>(f.game.modal()))
        if (auto* icon = button->find_child<engine::ImageBox>(); icon && icon->icon() == id) {
            button->press();
            return;
        }
    ADD_FAILURE() << "no button with the icon " << id;
}

// The control's ancestor that lies right under the interface's root: the HUD, a card's layer, ...
const engine::Control* layer_of(const engine::Control& control) {
    const engine::Control* at = &control;
    while (at->parent() && at->parent()->parent()) at = at->parent();
    return at;
}

// The steps of the walk: every screen, and each status line the game can write.
const std::vector<std::pair<std::string, std::function<void(GameFixture&)>>>& steps() {
    static const std::vector<std::pair<std::string, std::function<void(GameFixture&)>>> list = [] {
        std::vector<std::pair<std::string, std::function<void(GameFixture&)>>> s;
        const auto play = [](GameFixture& f, double seconds) {
            for (int i = 0; i < static_cast<int>(std::lround(seconds * 10.0)); ++i) f.game.update_frame(0.1);
        };
        s.push_back({"welcome", [](GameFixture&) {}});
        s.push_back({"home", [](GameFixture& f) { f.game.leave_game(); }});
        for (int room = 0; room < 4; ++room)
            s.push_back(
                {"room " + std::to_string(room), [room](GameFixture& f) { f.game.change_room(room); }});
        s.push_back({"whole house", [](GameFixture& f) { f.game.show_entire_house(); }});
        for (const char* id : {"bowl", "heart", "moon", "ball", "wash"})
            s.push_back({std::string("care ") + id, [id, play](GameFixture& f) {
                             f.game.care(id);
                             play(f, 0.2);
                         }});
        s.push_back({"flower", [play](GameFixture& f) {
                         f.game.find_flower(0);
                         for (int i = 0; i < 300 && f.game.state().discoveries.empty(); ++i) play(f, 0.1);
                     }});
        s.push_back({"level", [play](GameFixture& f) {
                         f.game.state().xp = ZuliPetState::LEVELS[4];
                         play(f, 0.1);
                     }});
        for (const char* warning :
             {"Não foi possível salvar neste computador.", "Não foi possível concluir o salvamento."})
            s.push_back({"save warning", [warning, play](GameFixture& f) {
                             f.game.state().save_warning = warning;
                             play(f, 0.1);
                             f.game.state().save_warning.clear();
                         }});
        s.push_back({"games", [](GameFixture& f) {
                         f.game.leave_game();
                         f.game.show_games();
                     }});
        s.push_back({"hide", [](GameFixture& f) { f.game.start_game(Mode::Hide); }});
        s.push_back({"hide hint", [play](GameFixture& f) { play(f, 9.0); }});
        s.push_back({"hide found", [](GameFixture& f) { f.game.found_pet(); }});
        s.push_back({"bubbles", [](GameFixture& f) {
                         f.game.leave_game();
                         f.game.show_games();
                         f.game.start_game(Mode::Bubbles);
                     }});
        s.push_back({"pairs", [](GameFixture& f) {
                         f.game.leave_game();
                         f.game.show_games();
                         f.game.start_game(Mode::Pairs);
                     }});
        s.push_back({"celebration", [](GameFixture& f) { f.game.finish_game(Mode::Pairs); }});
        s.push_back({"album", [](GameFixture& f) {
                         f.game.leave_game();
                         f.game.show_album();
                     }});
        s.push_back({"wardrobe", [](GameFixture& f) {
                         f.game.leave_game();
                         f.game.show_wardrobe();
                     }});
        s.push_back({"help", [](GameFixture& f) {
                         f.game.leave_game();
                         f.game.show_help();
                     }});
        s.push_back({"pause", [](GameFixture& f) {
                         f.game.leave_game();
                         f.game.toggle_pause();
                     }});
        s.push_back({"parents' corner", [](GameFixture& f) {
                         f.game.leave_game();
                         f.game.show_help();
                         f.game.show_parents_corner();
                     }});
        s.push_back({"less motion", [](GameFixture& f) { press_icon(f, "spark"); }});
        for (int minutes : {20, 40, 60})
            s.push_back(
                {"reminder " + std::to_string(minutes), [](GameFixture& f) { press_icon(f, "moon"); }});
        // The walk's own language chosen by name, then "Automático" again: the same words, made anew.
        for (const char* setting : {"", "auto"})
            s.push_back({std::string("language ") + setting, [setting](GameFixture& f) {
                             f.game.choose_language(*setting ? std::string(setting) : walk_language());
                             f.game.show_parents_corner(true);
                         }});
        // The lines that name a gesture, in the words of the keys and of a pad, then the pointer again.
        for (const char* hand : {"keys", "pad", "pointer"}) {
            const std::string name(hand);
            s.push_back({name + " home", [name](GameFixture& f) {
                             engine::InputEvent e = engine::InputEvent::key_press(engine::Key::Unknown);
                             e.from_pad = name == "pad";
                             if (name == "pointer") e = engine::InputEvent::motion({7, 795}, {1, 0});
                             f.platform->push_event(e);
                             f.frames(1);
                             f.game.leave_game();
                         }});
            if (name == "pointer") continue;
            s.push_back({name + " asleep", [play](GameFixture& f) {
                             f.game.care("moon");
                             play(f, 0.2);
                         }});
            s.push_back({name + " games", [](GameFixture& f) {
                             f.game.leave_game();
                             f.game.show_games();
                         }});
            s.push_back({name + " hide", [](GameFixture& f) { f.game.start_game(Mode::Hide); }});
            s.push_back({name + " bubbles", [](GameFixture& f) {
                             f.game.leave_game();
                             f.game.show_games();
                             f.game.start_game(Mode::Bubbles);
                         }});
            s.push_back({name + " help", [](GameFixture& f) {
                             f.game.leave_game();
                             f.game.show_help();
                         }});
        }
        s.push_back(
            {"photo", [](GameFixture& f) {
                 f.game.leave_game();
                 f.platform->set_scene_picture({16, 10, std::vector<unsigned char>(16 * 10 * 4, 200)});
                 f.game.take_photo();
                 f.frames(1);  // taken as this frame draws
             }});
        s.push_back({"photo not kept", [](GameFixture& f) {
                         // A file where the photos' folder should be: nothing can be written there.
                         const std::filesystem::path folder = f.dir.path / "Pictures" / "Casa da Zuli";
                         std::filesystem::remove_all(folder);
                         write_text(folder.string(), "");
                         f.game.take_photo();
                         f.frames(1);
                     }});
        s.push_back({"break", [play](GameFixture& f) {
                         f.game.leave_game();
                         f.game.set_play_reminder(20);
                         play(f, 20 * 60 + 1);
                     }});
        // The naming card, for a boy and a girl, and each thing it says of a name; then a family of
        // two kittens on the welcome and on the grown-ups' page, and the removal's two questions.
        const auto naming = [](GameFixture& f) { return f.game.naming(); };
        s.push_back({"naming", [](GameFixture& f) {
                         f.game.close_break_card();
                         f.game.leave_game();
                         f.game.show_welcome();
                         f.game.begin_play();  // a first start: on to the card
                         if (f.game.naming() == nullptr) {  // a kitten named before: from the corner
                             f.game.show_help();
                             f.game.show_parents_corner();
                             f.game.show_naming();
                         }
                     }});
        s.push_back({"naming blank", [naming](GameFixture& f) {
                         naming(f)->field()->set_text(" ");
                         naming(f)->field()->confirm();
                     }});
        s.push_back({"naming cut", [naming](GameFixture& f) {
                         naming(f)->field()->set_text("");
                         naming(f)->field()->take_text(std::string(40, 'a'));
                     }});
        s.push_back({"naming unseen letter", [naming](GameFixture& f) {
                         naming(f)->field()->set_text("Mi\U0010FFFD");
                         naming(f)->field()->confirm();
                     }});
        s.push_back({"naming girl", [naming](GameFixture& f) {
                         naming(f)->gender_button(1)->press();
                         naming(f)->field()->set_text("");
                         naming(f)->field()->confirm();
                     }});
        // On the smallest phone its choices and letters take turns, a button swapping them.
        s.push_back({"naming on a small phone", [](GameFixture& f) {
                         f.platform->set_drawable_size({360, 640});
                     }});
        s.push_back({"naming's letters on a small phone",
                     [naming](GameFixture& f) { naming(f)->toggle_button()->press(); }});
        s.push_back({"naming wide again", [](GameFixture& f) {
                         f.platform->set_drawable_size({1280, 800});
                     }});
        s.push_back({"new kitten", [naming](GameFixture& f) {
                         naming(f)->field()->set_text("Mia");
                         naming(f)->field()->confirm();
                         f.game.show_welcome();
                         f.game.welcome()->new_kitten_button()->press();
                     }});
        s.push_back({"family", [naming](GameFixture& f) {
                         naming(f)->field()->confirm();  // a boy, "Nuvi"
                         f.game.show_welcome();
                     }});
        s.push_back({"family corner", [](GameFixture& f) {
                         f.game.leave_game();
                         f.game.show_help();
                         f.game.show_parents_corner();
                     }});
        s.push_back({"removal", [](GameFixture& f) {
                         overlay_find::button(f.game.modal(), engine::tr("Tirar da família"))->press();
                     }});
        s.push_back({"removal again", [](GameFixture& f) {
                         overlay_find::button(f.game.modal(), engine::tr("Sim"))->press();
                     }});
        s.push_back({"removal of a girl", [](GameFixture& f) {
                         f.game.leave_game();
                         f.game.show_welcome();
                         f.game.play_kitten(0);  // Mia
                         f.game.show_help();
                         f.game.show_parents_corner();
                         overlay_find::button(f.game.modal(), engine::tr("Tirar da família"))->press();
                     }});
        s.push_back({"removal of a girl again", [](GameFixture& f) {
                         overlay_find::button(f.game.modal(), engine::tr("Sim"))->press();
                     }});
        return s;
    }();
    return list;
}

std::vector<Step> walk(std::string_view language, const Kitten& kitten) {
    walk_language() = std::string(language);
    GameFixture fixture;
    if (kitten.name != ZuliPetState().pet_name) fixture.write_kitten(kitten.name, kitten.gender);
    setenv("LC_ALL", (std::string(language) + ".UTF-8").c_str(), 1);  // the desktop's language
    fixture.start();
    std::vector<Step> out;
    for (const auto& [name, act] : steps()) {
        act(fixture);
        fixture.frames(2);
        Step step{name, {}, {}, {}};
        for (engine::Label* label : overlay_find::all<engine::Label>(&fixture.game.interface()->root()))
            if (label->visible_in_tree() && !label->text().empty())
                step.labels.push_back({label->text(), label->global_rect(), label->font_size(),
                                       label->align(), label->vertical_center(),
                                       dynamic_cast<engine::Button*>(label->parent()) != nullptr,
                                       layer_of(*label)});
        for (engine::Button* button : overlay_find::all<engine::Button>(&fixture.game.interface()->root()))
            if (button->visible_in_tree()) {
                step.buttons.push_back({button->global_rect(), layer_of(*button)});
                step.tooltips.push_back(button->tooltip());
            }
        out.push_back(std::move(step));
    }
    engine::use_catalog(std::nullopt);
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    return out;
}

struct Measure {
    float width = 0.0f, height = 0.0f;
};

// Where the text itself is drawn inside its box.
engine::Rect ink(const Shown& shown, Measure m) {
    const engine::Rect& box = shown.box;
    const float free = box.size.x - m.width;
    const float x = shown.align == engine::TextAlign::Center  ? free * 0.5f
                    : shown.align == engine::TextAlign::Right ? free
                                                              : 0.0f;
    const float y = shown.vertical_center ? (box.size.y - m.height) * 0.5f : 0.0f;
    return {box.position + glm::vec2(x, y), {m.width, m.height}};
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

Measure measure(engine::Fonts& fonts, const Shown& shown) {
    const engine::TextLayout layout = fonts.layout(shown.text, shown.font_size);
    Measure m;
    for (float w : layout.line_widths) m.width = std::max(m.width, w);
    m.height = layout.line_height * static_cast<float>(layout.line_widths.size());
    return m;
}

std::optional<engine::MoCatalog> catalog_of(std::string_view language) {
    return engine::MoCatalog::read(
        engine::catalog_path(std::filesystem::path(ZULI_BUILD_DIR) / "locale", language, zuli_text::DOMAIN));
}

// A word: two letters or more (a sleeping "z" or a "!" mark is a picture, not a text).
bool has_letters(const std::string& text) {
    const auto letters =
        std::count_if(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
    return letters >= 2;
}

// The source texts of an entry about the kitten (in the context of a gender) with `name` put in
// for "{1}"; any other entry's as they are.
std::string with_name(const engine::MoCatalog::Entry& entry, const std::string& source,
                      const std::string& name) {
    const bool about_pet = entry.source.starts_with("boy\4") || entry.source.starts_with("girl\4");
    if (!about_pet) return source;
    std::string out = source;
    for (size_t at = out.find("{1}"); at != std::string::npos; at = out.find("{1}", at + name.size()))
        out.replace(at, 3, name);
    return out;
}

struct TextsFit : testing::Test {
    static void SetUpTestSuite() {
        for (size_t k = 0; k < std::size(KITTENS); ++k)
            for (const zuli_text::Language& language : zuli_text::installed_languages(ZULI_BUILD_DIR))
                walks(k)[language.code] = walk(language.code, KITTENS[k]);
    }
    // The walks with the kitten `k` of KITTENS, by language.
    static std::map<std::string, std::vector<Step>>& walks(size_t k) {
        static std::map<std::string, std::vector<Step>> all[std::size(KITTENS)];
        return all[k];
    }
    static const std::vector<Step>& portuguese(size_t k) {
        return walks(k)[std::string(zuli_text::SOURCE_LANGUAGE)];
    }
};

TEST_F(TextsFit, EveryTranslationFitsTheBoxThePortugueseFits) {
    engine::Fonts fonts;
    ASSERT_GT(fonts.face_count(), 0u);
    constexpr float SLACK = 0.5f;  // a rounding of the layout, not a pixel of overflow
    for (size_t k = 0; k < std::size(KITTENS); ++k)
        for (const auto& [language, steps] : walks(k)) {
            if (language == zuli_text::SOURCE_LANGUAGE) continue;
            const std::vector<Step>& portuguese = TextsFit::portuguese(k);
            ASSERT_EQ(steps.size(), portuguese.size());
            size_t translated = 0;
            for (size_t i = 0; i < std::min(steps[0].labels.size(), portuguese[0].labels.size()); ++i)
                translated += steps[0].labels[i].text != portuguese[0].labels[i].text;
            ASSERT_GT(translated, 10u) << language << ": the walk does not speak the language";
            for (size_t s = 0; s < steps.size(); ++s) {
                const Step& pt = portuguese[s];
                const Step& step = steps[s];
                SCOPED_TRACE(language + ", " + KITTENS[k].name + ", " + step.name);
                ASSERT_EQ(step.labels.size(), pt.labels.size()) << "the same screen has other labels";
                for (size_t i = 0; i < step.labels.size(); ++i) {
                    const Shown& source = pt.labels[i];
                    const Shown& shown = step.labels[i];
                    if (shown.text == source.text) continue;
                    const Measure a = measure(fonts, source), b = measure(fonts, shown);
                    const float width = source.box.size.x, height = source.box.size.y;
                    const float room_x = a.width <= width + SLACK ? width : a.width;
                    const float room_y = a.height <= height + SLACK ? height : a.height;
                    EXPECT_LE(b.width, room_x + SLACK)
                        << "\"" << shown.text << "\" (" << b.width << " px at " << shown.font_size
                        << ") is wider than its box, where \"" << source.text << "\" is " << a.width << " px";
                    EXPECT_LE(b.height, room_y + SLACK)
                        << "\"" << shown.text << "\" has more lines than its box holds";
                    // A text beside a button (a card's title and its close button) stays off it.
                    if (shown.on_button) continue;
                    for (const ShownButton& button : step.buttons)
                        EXPECT_FALSE(button.layer == shown.layer && overlap(ink(shown, b), button.box) &&
                                     !overlap(ink(source, a), button.box))
                            << "\"" << shown.text << "\" runs into a button, where \"" << source.text
                            << "\" does not";
                }
            }
        }
}

bool any_shows(const std::vector<std::string>& patterns, const std::string& text) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& p) { return shows(p, text); });
}

// The source texts of an entry: the singular, and the plural when it has one; without the context
// ("<context>\4") an entry may have.
std::vector<std::string> sources_of(const engine::MoCatalog::Entry& entry) {
    const size_t context = entry.source.find('\4');
    const std::string source = context == std::string::npos ? entry.source : entry.source.substr(context + 1);
    const size_t nul = source.find('\0');
    if (nul == std::string::npos) return {source};
    return {source.substr(0, nul), source.substr(nul + 1)};
}

TEST_F(TextsFit, NoTextIsLeftInPortuguese) {
    for (size_t k = 0; k < std::size(KITTENS); ++k)
        for (const auto& [language, steps] : walks(k)) {
            if (language == zuli_text::SOURCE_LANGUAGE) continue;
            // Names read the same in every language: the kitten's, the game's, the naming card's suggestions.
            std::set<std::string> names{KITTENS[k].name, "Nuvi", "Casa da Zuli"};
            names.insert(NamingScreen::SUGGESTIONS.begin(), NamingScreen::SUGGESTIONS.end());
            const auto catalog = catalog_of(language);
            ASSERT_TRUE(catalog);
            std::vector<std::string> same_in_both;  // texts the catalog translates as they are written
            for (const auto& entry : catalog->entries()) {
                const std::vector<std::string> sources = sources_of(entry);
                for (size_t form = 0; form < entry.forms.size() && form < sources.size(); ++form)
                    if (entry.forms[form] == sources[form])
                        for (const std::string& name : names)  // the walk names kittens on its way
                            same_in_both.push_back(with_name(entry, sources[form], name));
            }
            const auto check = [&](const std::string& text, const std::string& source,
                                   const std::string& where) {
                if (text != source || !has_letters(text)) return;
                EXPECT_TRUE(names.count(text) || any_shows(same_in_both, text))
                    << language << ", " << where << ": \"" << text << "\" is not translated";
            };
            for (size_t s = 0; s < steps.size(); ++s) {
                const Step& pt = portuguese(k)[s];
                for (size_t i = 0; i < std::min(steps[s].labels.size(), pt.labels.size()); ++i)
                    check(steps[s].labels[i].text, pt.labels[i].text, steps[s].name);
                for (size_t i = 0; i < std::min(steps[s].tooltips.size(), pt.tooltips.size()); ++i)
                    check(steps[s].tooltips[i], pt.tooltips[i], steps[s].name + " (a tooltip)");
            }
        }
}

std::string file_text_of(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(TextsFit, EveryCatalogTextIsSeenOnAScreen) {
    // Texts outside the game's window have no box: the switches' help and the start-up error in a
    // terminal, the launcher's entry and the software centre's page (written there over several lines).
    const std::filesystem::path source_dir = ZULI_SOURCE_DIR;
    const std::string outside = one_line(file_text_of(source_dir / "app/command_line.cpp") +
                                         std::string(ZuliAnimatedKitten::NO_CLIPS_ERROR) +
                                         file_text_of(source_dir / "app/desktop/casa-da-zuli.desktop.in") +
                                         file_text_of(source_dir / "app/desktop/metainfo.xml.in"));
    std::vector<std::string> seen;
    for (size_t k = 0; k < std::size(KITTENS); ++k)
        for (const Step& step : portuguese(k)) {
            for (const Shown& shown : step.labels) seen.push_back(shown.text);
            seen.insert(seen.end(), step.tooltips.begin(), step.tooltips.end());
        }
    const auto catalog = catalog_of("en");
    ASSERT_TRUE(catalog);
    for (const auto& entry : catalog->entries()) {
        // A text with a plural is seen in either form (Portuguese says "1 minuto" only for 0 and 1).
        bool seen_somewhere = false;
        for (const std::string& source : sources_of(entry)) {
            bool on_screen = false;
            for (const Kitten& kitten : KITTENS) {
                const std::string named = with_name(entry, source, kitten.name);
                on_screen = on_screen || std::any_of(seen.begin(), seen.end(),
                                                     [&](const std::string& t) { return shows(named, t, true); });
            }
            const std::string in_code = one_line(as_in_code(source));
            seen_somewhere = seen_somewhere || on_screen || outside.find(in_code) != std::string::npos;
        }
        EXPECT_TRUE(seen_somewhere) << "\"" << sources_of(entry)[0]
                                    << "\" is never shown by the walk: add a step";
    }
}

}  // namespace
