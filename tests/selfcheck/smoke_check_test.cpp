// SPDX-License-Identifier: GPL-3.0-or-later
// The logic check: its result line and status, each expectation able to fail with its own label,
// the skipped bone check, the verification folder and the player's save left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "check_fixture.hpp"
#include "support/gltf_fixture.hpp"

namespace fs = std::filesystem;

namespace {

// Splits the failure line back into its labels. The text must begin with SMOKE_FAIL; anything
// else, an empty string included, gives an empty list, so no labels can mean a pass or some other
// error, and the tests read the status as well. With "sono, banho" and a line end after the
// prefix, the result is {"sono", "banho"}. A label must not itself contain a comma and a space, or
// it would come back as two.
std::vector<std::string> labels_of(const std::string& err) {
    const std::string prefix(self_check::SMOKE_FAIL);
    std::vector<std::string> labels;
    if (err.rfind(prefix, 0) != 0) return labels;
    std::string rest = err.substr(prefix.size());
    if (!rest.empty() && rest.back() == '\n') rest.pop_back();
    size_t start = 0;
    // The break below is what ends this loop: after a separator, start is at most rest.size().
    // Because of the <=, a prefix with nothing after it yields one empty label instead of an empty
    // list, so a bare failure line still shows up in the counts.
    while (start <= rest.size()) {
        const size_t comma = rest.find(", ", start);
        labels.push_back(rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 2;
    }
    return labels;
}

// Compares whole labels, not parts of them, and returns size_t so that the result compares with
// unsigned counts without a sign warning.
size_t count(const std::vector<std::string>& labels, const std::string& label) {
    return static_cast<size_t>(std::count(labels.begin(), labels.end(), label));
}

// Runs the logic check with `expected` on a quietly started game; returns its failure labels.
std::vector<std::string> run_with(CheckFixture& f, const self_check::SmokeExpectations& expected) {
    // The game has to be up before the check is queued on it, and the labels can be read only once
    // the run has ended. The text comes from the fixture's own streams, handed over through
    // output(), so these tests need no capture of the process's stdout and stderr.
    f.start_quiet();
    self_check::run_smoke_tests(f.game, expected, f.output());
    f.run_to_end();
    return labels_of(f.err.str());
}

TEST(SmokeCheck, PassesFromItsSwitchWithoutTouchingTheSaveOrSounding) {
    CheckFixture f({"--smoke-test"});
    const fs::path save = f.data / "casa-da-zuli" / "zuli_save.json";
    fs::create_directories(save.parent_path());
    // A player's save is planted before the run, so that there is something to damage. Its exact
    // text is compared afterwards: a rewrite with the same values but other spacing or key order
    // would fail too.
    write_text(save.string(), R"({"version":2,"food":12,"stars":3})");
    ASSERT_FALSE(fs::exists(f.verification())) << "the run makes the folder itself";

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    f.run_to_end();
    // Both captures are closed before the first expectation, since a failure message printed by
    // gtest during a capture would be swallowed into it.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(f.platform->status(), 0) << err;
    EXPECT_EQ(out, f.where_line() + std::string(self_check::SMOKE_PASS) + "\n");
    EXPECT_EQ(err, "");
    // The game's own folder is shared by every player of an installed copy: nothing is written there.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.resources), fs::directory_iterator()), 1);
    EXPECT_EQ(*file_text(save.string()), R"({"version":2,"food":12,"stars":3})");
    EXPECT_FALSE(fs::exists(save.string() + ".bak"));
    EXPECT_FALSE(fs::exists(save.string() + ".tmp"));
    EXPECT_EQ(f.game.last_note(), 0.0) << "no note sounds";
    ASSERT_TRUE(fs::is_directory(f.verification()));
    EXPECT_TRUE(fs::is_empty(f.verification())) << "the scratch save and its siblings are removed";
}

// One expectation made false at a time: only its own label fails, as many times as it is checked.
TEST(SmokeCheck, EachBrokenExpectationFailsWithItsOwnLabel) {
    struct Case {
        const char* label;
        size_t times;
        std::function<void(self_check::SmokeExpectations&)> break_it;
    };
    // The second number is how often the label must appear. Most expectations are checked once;
    // the flower's reach is checked six times, so breaking it must give six equal labels.
    const std::vector<Case> cases{
        {"12 esconderijos", 1, [](auto& e) { e.hiding_spots = 13; }},
        {"7 animações Blender", 1, [](auto& e) { e.clips = 6; }},
        {"flor inalcançável", 6, [](auto& e) { e.flower_reach = -1.0; }},
        {"rota entre cômodos", 1, [](auto& e) { e.shortest_walk = 10000; }},
        {"percurso de sala a quarto", 1, [](auto& e) { e.spawn_reach = -1.0; }},
        {"alimentar", 1, [](auto& e) { e.fed_food = 69.0; }},
        {"sono", 1, [](auto& e) { e.rested_energy = 25.0; }},
        {"banho", 1, [](auto& e) { e.washed_cleanliness = 54.0; }},
        {"migração V1", 1, [](auto& e) { e.migrated_xp = 95; }},
        {"zoom mínimo", 1, [](auto& e) { e.zoom_min = 11.0; }},
        {"zoom máximo", 1, [](auto& e) { e.zoom_max = 28.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new fixture and new default expectations for each case keep one broken value from
        // leaking into the next.
        CheckFixture f;
        self_check::SmokeExpectations expected;
        c.break_it(expected);
        const std::vector<std::string> labels = run_with(f, expected);
        EXPECT_EQ(f.platform->status(), 1);
        EXPECT_EQ(f.out.str(), f.where_line());
        EXPECT_EQ(count(labels, c.label), c.times) << f.err.str();
        // Together with the count above, this rules out any other label: if six match and the list
        // holds six, nothing else failed.
        EXPECT_EQ(labels.size(), c.times) << f.err.str();
    }
}

// A resource folder whose kitten model is `model`, every other asset the game's own.
void use_model(CheckFixture& f, GltfFixture& model) {
    // On a symbolic link, remove takes away the link and leaves its target alone; on a folder with
    // content it would throw. A real assets folder then takes its place, so the test model is not
    // written into the source tree.
    fs::remove(f.resources / "assets");
    fs::create_directories(f.resources / "assets" / "models");
    for (const auto& entry : fs::directory_iterator(fs::path(ZULI_SOURCE_DIR) / "assets")) {
        // The models folder was just made above, and a link of the same name would throw because
        // the path exists.
        if (entry.path().filename() != "models") {
            fs::create_symlink(entry.path(), f.resources / "assets" / entry.path().filename());
        }
    }
    ASSERT_TRUE(model.write((f.resources / "assets" / "models" / "nuvi.glb").string()));
}

const std::vector<std::string> SEVEN_CLIPS{"idle", "walk", "sleep", "eat", "happy", "groom", "stretch"};

// A body whose model has its clips but no skin: the bone check is skipped, not failed.
TEST(SmokeCheck, AModelWithoutSkeletonReportsOnlyTheMissingSkeleton) {
    CheckFixture f;
    GltfFixture model = kitten_fixture(SEVEN_CLIPS);
    model.model.skins.clear();
    // The nodes refer to skins by index, so they are reset along with the emptied list; otherwise
    // they would point past its end.
    for (auto& node : model.model.nodes) node.skin = -1;
    use_model(f, model);

    const std::vector<std::string> labels = run_with(f, {});
    ASSERT_TRUE(f.game.started()) << "the body starts on the skinless model";
    EXPECT_EQ(f.platform->status(), 1);
    EXPECT_EQ(count(labels, "esqueleto importado"), 1u) << f.err.str();
    EXPECT_EQ(count(labels, "animação não deformou esqueleto"), 0u) << f.err.str();
    EXPECT_EQ(count(labels, "7 animações Blender"), 0u) << f.err.str();
}

// A skinned model whose clips all move the hips only: sleeping leaves the head as it was.
TEST(SmokeCheck, ClipsThatNeverMoveTheHeadFailTheBoneCheck) {
    CheckFixture f;
    // Starts without clips, so the seven added below are the only animations.
    GltfFixture model = kitten_fixture({});
    int hips = -1;
    for (size_t i = 0; i < model.model.nodes.size(); ++i) {
        if (model.model.nodes[i].name == "Hips") hips = static_cast<int>(i);
    }
    ASSERT_GE(hips, 0);
    for (size_t i = 0; i < SEVEN_CLIPS.size(); ++i) {
        const int clip = model.add_animation(SEVEN_CLIPS[i]);
        // Each clip holds the hips still at its own height, with the same position at 0 and 1
        // seconds: idle at 0.5, walk at 0.6, sleep at 0.7, up to stretch at 1.1. The clips
        // therefore differ from one another, yet none has a channel for the head.
        const float y = 0.5f + 0.1f * static_cast<float>(i);
        model.add_channel(clip, hips, "translation", "LINEAR", {0.0f, 1.0f}, {0.0f, y, 0.0f, 0.0f, y, 0.0f});
    }
    use_model(f, model);

    const std::vector<std::string> labels = run_with(f, {});
    EXPECT_EQ(count(labels, "esqueleto importado"), 0u) << f.err.str();
    EXPECT_EQ(count(labels, "animação não deformou esqueleto"), 1u) << f.err.str();
}

// The scarf material and both accessories renamed: the body finds none of them.
TEST(SmokeCheck, AModelWithoutItsScarfAndAccessoriesFailsTheModelCheck) {
    CheckFixture f;
    GltfFixture model = kitten_fixture(SEVEN_CLIPS);
    for (auto& node : model.model.nodes) {
        // "Accessory_" is ten characters long, so substr(10) keeps what follows it: "Accessory_X"
        // becomes "Hat_X".
        if (node.name.rfind("Accessory_", 0) == 0) node.name = "Hat_" + node.name.substr(10);
    }
    for (auto& material : model.model.materials) {
        if (material.name == "Scarf_Custom") material.name = "Cloth";
    }
    use_model(f, model);

    const std::vector<std::string> labels = run_with(f, {});
    // The lost scarf and the lost accessories share one label, reported once.
    EXPECT_EQ(count(labels, "materiais/acessórios do modelo"), 1u) << f.err.str();
    EXPECT_EQ(count(labels, "esqueleto importado"), 0u) << f.err.str();
}

// The folder after --output-dir wins over the player's cache; either is named on the output, made
// when missing, and left empty.
TEST(SmokeCheck, WritesItsScratchSaveWhereToldElseInTheCache) {
    struct Case {
        const char* given;  // null: no --output-dir
    };
    // Covers no folder given, one missing level and two missing levels. The scratch folder is new
    // in each pass, so the given paths never exist beforehand.
    for (const Case c : {Case{nullptr}, Case{"given"}, Case{"given/deeper"}}) {
        SCOPED_TRACE(c.given ? c.given : "(cache)");
        TempDir scratch;
        std::vector<std::string> args{"--smoke-test"};
        if (c.given) args.insert(args.end(), {"--output-dir", (scratch.path / c.given).string()});
        CheckFixture f(args);
        const fs::path expected = c.given ? scratch.path / c.given : f.verification();
        testing::internal::CaptureStdout();
        f.run_to_end();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(f.platform->status(), 0) << f.err.str();
        EXPECT_EQ(out, std::string(self_check::WHERE_LINE) + expected.string() + "\n" +
                           std::string(self_check::SMOKE_PASS) + "\n");
        ASSERT_TRUE(fs::is_directory(expected));
        EXPECT_TRUE(fs::is_empty(expected));
        EXPECT_EQ(fs::exists(f.verification()), !c.given) << "the cache is used only when no folder is given";
    }
}

TEST(SmokeCheck, NoWritableFolderFailsTheDiskChecks) {
    TempDir scratch;
    write_text((scratch.path / "file").string(), "not a folder");
    // The path runs through a regular file, so the folder cannot be created whatever the user's
    // permissions, even as root.
    CheckFixture f({"--smoke-test", "--output-dir", (scratch.path / "file" / "inside").string()});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    f.run_to_end();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::vector<std::string> labels = labels_of(testing::internal::GetCapturedStderr());
    EXPECT_EQ(f.platform->status(), 1);
    // These four labels must each appear once; others are not ruled out here.
    for (const char* disk : {"salvar", "substituir salvamento", "restaurar V2", "backup V2"}) {
        EXPECT_EQ(count(labels, disk), 1u) << disk;
    }
    EXPECT_EQ(out.find(self_check::WHERE_LINE), std::string::npos) << "no folder to name: " << out;
    EXPECT_EQ(*file_text((scratch.path / "file").string()), "not a folder");
}

TEST(SelfCheckSwitches, WithoutOneThePlayerGetsTheWelcomeAndNoRunEnds) {
    CheckFixture f({"--fullscreen"});
    testing::internal::CaptureStdout();
    // Runs a fixed number of frames, because without a check switch nothing ends the run.
    f.platform->run_frames(120);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(f.platform->quitting());
    EXPECT_EQ(f.game.mode(), Mode::Welcome);
    EXPECT_FALSE(f.game.test_mode());
    EXPECT_FALSE(std::filesystem::exists(f.verification()));
}

TEST(SelfCheckSwitches, OnlyTheFirstInTheGamesOrderRuns) {
    struct Case {
        std::vector<std::string> arguments;
        std::string_view line;
    };
    // The switches are listed in the reverse of their priority, so the winner cannot be explained
    // by its place on the command line. Each row drops the previous winner, which lets the next
    // one run: smoke, then interface, then captures. On this platform the captures end with their
    // undrawn line and still with status 0.
    const std::vector<Case> cases{
        {{"--screenshots", "--ui-test", "--smoke-test"}, self_check::SMOKE_PASS},
        {{"--screenshots", "--ui-test"}, self_check::UI_PASS},
        {{"--screenshots"}, self_check::CAPTURES_UNDRAWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " … " + c.arguments.back());
        CheckFixture f(c.arguments);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        f.run_to_end(200);
        std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        // The runs that write name their folder first.
        if (out.starts_with(f.where_line())) out.erase(0, f.where_line().size());
        EXPECT_EQ(out, std::string(c.line) + "\n");
        EXPECT_EQ(err, "");
        EXPECT_EQ(f.platform->status(), 0);
    }
}

}  // namespace
