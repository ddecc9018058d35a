// SPDX-License-Identifier: GPL-3.0-or-later
// The logic check ("--smoke-test"): a fixed scenario driven straight through the game's operations,
// every expected outcome checked, the scratch save on disk included.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/app/platform.hpp"
#include "engine/scene/mesh_instance.hpp"
#include "game/controller/self_check.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace fs = std::filesystem;

namespace self_check {

namespace {

// Plays a fixed scenario on the live game and gathers the label of each expectation that fails in
// one FailureList, so a failed check does not keep the later ones from running. The order matters:
// meet_the_kitten gets the game home first, and each check starts from what the one before left.
// Progression and disk work on a separate ZuliPetState, and the disk check reads back the
// accessory and the six discoveries that the progression check put there. Computed doubles are
// compared within 1e-9, since sums such as 40 plus a meal need not be exact to the last bit.
bool same(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

bool contains(const auto& list, const auto& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Searches the node and then its children, depth first, and stops at the first hit; a mesh whose
// skin lists no joints does not count.
bool has_skeleton(const engine::Node3D& node) {
    if (const auto* mesh = dynamic_cast<const engine::MeshInstance*>(&node)) {
        if (mesh->skin && !mesh->skin->joints.empty()) return true;
    }
    for (const auto& child : node.children()) {
        if (has_skeleton(*child)) return true;
    }
    return false;
}

bool poses_equal(const engine::JointPose& a, const engine::JointPose& b) {
    constexpr float EPSILON = 1e-5f;
    // A quaternion and its negative are the same rotation, so the dot product is taken without its
    // sign: -1 counts as equal just as 1 does.
    return glm::length(a.translation - b.translation) < EPSILON && glm::length(a.scale - b.scale) < EPSILON &&
           std::abs(glm::dot(a.rotation, b.rotation)) > 1.0f - EPSILON;
}

// 1–5: the house's hiding spots, the body's clips, skeleton and accessories.
void check_world_and_model(ZuliMain& game, const SmokeExpectations& expected, FailureList& failures) {
    failures.expect(game.house().furniture.size() == expected.hiding_spots, "12 esconderijos");
    ZuliAnimatedKitten& pet = game.pet();
    failures.expect(pet.clips.size() == expected.clips, "7 animações Blender");
    // Without a skeleton the pose comparison is skipped, but the accessories below are still
    // checked.
    if (!pet.model || !has_skeleton(*pet.model)) {
        failures.add("esqueleto importado");
    } else {
        pet.mood = Mood::Idle;
        pet.moving = false;
        pet.animate(0.4);
        const auto idle = pet.player ? pet.player->joint_pose("Head") : std::nullopt;
        pet.mood = Mood::Sleep;
        pet.animate(0.6);
        const auto asleep = pet.player ? pet.player->joint_pose("Head") : std::nullopt;
        // Both poses must exist: with no player, or no pose for the joint, this fails rather than
        // passing for want of anything to compare.
        failures.expect(idle && asleep && !poses_equal(*idle, *asleep), "animação não deformou esqueleto");
        // The kitten is shared with the checks that follow, so it is not left in the sleeping
        // mood.
        pet.mood = Mood::Idle;
    }
    failures.expect(!pet.scarf_materials.empty() && !pet.crown_meshes.empty() && !pet.bow_meshes.empty(),
                    "materiais/acessórios do modelo");
}

// 6–7: every room reaches every room without entering an obstacle, and every flower is reachable.
void check_routes(ZuliMain& game, const SmokeExpectations& expected, FailureList& failures) {
    const ZuliConnectedHouse& house = game.house();
    for (int64_t from = 0; from < 4; ++from) {
        // The pairs include a room with itself, which makes 16 routes; even those four must not
        // come back empty.
        for (int64_t to = 0; to < 4; ++to) {
            const auto route =
                house.path_to(ZuliConnectedHouse::room_spawn(from), ZuliConnectedHouse::room_spawn(to));
            failures.expect(!route.empty(), "rota " + std::to_string(from) + "→" + std::to_string(to));
            for (const glm::vec3& point : route) {
                // Recorded for each offending point, so one bad route can repeat this label in the
                // result line.
                failures.expect(!house.grid.is_solid(ZuliConnectedHouse::cell_at(point)),
                                "rota dentro de obstáculo");
            }
        }
    }
    for (const glm::vec3& flower : house.treasure_positions) {
        const auto route = house.path_to(ZuliConnectedHouse::room_spawn(0), flower);
        // The test for an empty route comes first because back() on an empty vector is undefined.
        failures.expect(!route.empty() && glm::distance(route.back(), flower) <= expected.flower_reach,
                        "flor inalcançável");
    }
}

// Home play goes on for `seconds`, in frames of a tenth of a second.
void play(ZuliMain& game, double seconds) {
    // Two seconds make 20 frames; rounding keeps a product just under a whole number from losing
    // one.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 10.0)); ++i) game.update_frame(0.1);
}

// 8: a real walk from the living room to the bedroom.
void check_walk(ZuliMain& game, const SmokeExpectations& expected, FailureList& failures) {
    if (game.mode() != Mode::Home) game.leave_game();
    game.pet().position = ZuliConnectedHouse::room_spawn(0);
    const glm::vec3 bedroom = ZuliConnectedHouse::room_spawn(2);
    game.walk_to(bedroom);
    // Taken after walk_to and before any frame, so the last expectation measures movement made by
    // the frames alone.
    const glm::vec3 stood = game.pet().position;
    failures.expect(game.life().route.size() >= expected.shortest_walk, "rota entre cômodos");
    // At most 500 frames, or 50 seconds of play: a kitten that never arrives fails the distance
    // check instead of hanging the run.
    for (int i = 0; i < 500 && game.life().walking(); ++i) game.update_frame(0.1);
    failures.expect(glm::distance(game.pet().position, bedroom) <= expected.spawn_reach,
                    "percurso de sala a quarto");
    failures.expect(glm::distance(game.pet().position, stood) > 1e-3f, "gatinho não caminhou");
}

// 9–12: care, and a game that stands still while paused or in the background.
void check_care_and_pause(ZuliMain& game, const SmokeExpectations& expected, FailureList& failures) {
    ZuliPetState& state = game.state();
    state.food = 40.0;
    game.care("bowl");
    // No frame runs between the meal and this comparison, so hunger cannot blur the exact 68.
    failures.expect(same(state.food, expected.fed_food), "alimentar");
    state.energy = 20.0;
    game.care("moon");
    play(game, 2.0);
    failures.expect(state.energy >= expected.rested_energy, "sono");
    state.cleanliness = 20.0;
    game.care("wash");
    failures.expect(same(state.cleanliness, expected.washed_cleanliness), "banho");

    // Read afresh, because the two seconds of sleep played above may have moved it from 68.
    const double food = state.food;
    game.toggle_pause();
    game.update_frame(5.0);
    // The pause is lifted before focus is lost, so each five-second frame tests one reason to
    // stand still.
    game.toggle_pause();
    game.handle_app_event(engine::AppEvent::FocusOut);
    game.update_frame(5.0);
    game.handle_app_event(engine::AppEvent::FocusIn);
    failures.expect(same(state.food, food), "pausa/segundo plano");
}

// 13–17: each mini-game played to its win, and a reward paid once.
void check_games(ZuliMain& game, FailureList& failures) {
    game.start_game(Mode::Hide);
    for (int i = 0; i < 3; ++i) {
        game.found_pet();
        play(game, 2.0);
    }
    failures.expect(game.mode() == Mode::Celebration, "esconde-esconde");
    const int64_t stars = game.state().stars;
    // The win has already been paid when the stars are noted; ending the same game again must add
    // none.
    game.finish_game(Mode::Hide);
    failures.expect(game.state().stars == stars, "recompensa duplicada");

    game.start_game(Mode::Bubbles);
    for (int i = 0; i < 12; ++i) {
        // Fetched again for each pop, since a pop can change the list or end the game; the null
        // and empty tests must come before front().
        const Bubbles* bubbles = game.bubbles();
        if (!bubbles || bubbles->bubble_targets().empty()) {
            failures.add("bolhas faltando");
            break;
        }
        game.pop_bubble(bubbles->bubble_targets().front().button);
    }
    failures.expect(game.mode() == Mode::Celebration, "bolhas");

    game.start_game(Mode::Pairs);
    for (const char* picture : {"bowl", "heart", "ball"}) {
        const Pairs* pairs = game.pairs();
        // A missing game adds no label here; the mode check after the loop reports it.
        if (!pairs) break;
        for (size_t card = 0; card < pairs->pairs_values().size(); ++card) {
            if (pairs->pairs_values()[card] == picture) game.flip_card(static_cast<int64_t>(card));
        }
        // The two cards' look, until they are resolved.
        while (game.pairs() && game.pairs()->pairs_wait() > 0.0) game.update_frame(0.1);
    }
    failures.expect(game.mode() == Mode::Celebration, "memória");
    game.leave_game();
}

// 18–25: progression and the reading of a first-version file, on a record of its own.
void check_progression(ZuliPetState& state, const SmokeExpectations& expected, FailureList& failures) {
    state.save_enabled = false;
    state.apply_data(nlohmann::json{
        {"version", 1}, {"stars", 8}, {"food", 60}, {"badges", nlohmann::json::array({"hide"})}});
    // The record given has stars but no xp, so xp must be derived: 8 stars become 96, or 12 a
    // star.
    failures.expect(state.stars == 8 && same(state.food, 60.0) &&
                        contains(state.badges, std::string("hide")) && state.xp == expected.migrated_xp,
                    "migração V1");
    failures.expect(!state.equip("accessory", 1), "acessório bloqueado");
    state.xp = 190;
    // Refused at 96 xp and granted at 190, so the unlock lies between the two; check_disk later
    // expects this accessory in the file.
    failures.expect(state.equip("accessory", 1), "acessório desbloqueado");
    for (int64_t room = 0; room < 4; ++room) state.visit(room);
    failures.expect(contains(state.milestones, std::string("explore")), "álbum explorar");
    int64_t xp = state.xp;
    state.visit(0);
    failures.expect(state.xp == xp, "visita repetida");
    for (int64_t flower = 0; flower < 6; ++flower) failures.expect(state.discover(flower), "descoberta");
    xp = state.xp;
    failures.expect(!state.discover(0) && state.xp == xp, "descoberta duplicada");
    // The first caress may earn xp, so the total is noted after it and only the immediate repeat
    // is measured.
    state.care("heart");
    xp = state.xp;
    state.care("heart");
    failures.expect(state.xp == xp, "recompensa de cliques repetidos");
}

// 26–29: the scratch save is written, replaced, read back, and read from its backup when broken;
// then it is removed, whatever failed.
void check_disk(ZuliPetState& state, const fs::path& folder, FailureList& failures) {
    if (folder.empty()) {  // no folder to write in: nothing can be saved or restored
        for (const char* label : {"salvar", "substituir salvamento", "restaurar V2", "backup V2"})
            failures.add(label);
        return;
    }
    const fs::path file = folder / SCRATCH_SAVE;
    state.save_path = file.string();
    state.save_enabled = true;
    // Two saves with different values tell the files apart: afterwards 72 should be in the save
    // and 61 in its backup.
    state.food = 61.0;
    failures.expect(state.save_game(), "salvar");
    state.food = 72.0;
    failures.expect(state.save_game(), "substituir salvamento");

    // A fresh record, so the values compared below cannot be left over from the one that saved
    // them.
    ZuliPetState restored;
    restored.save_path = file.string();
    restored.load_game();
    failures.expect(same(restored.food, 72.0) && restored.accessory == 1 && restored.discoveries.size() == 6,
                    "restaurar V2");
    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before load_game reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "interrompido";
    restored.load_game();
    // The record held 72 from the first load, so 61 shows that the backup was really read.
    failures.expect(same(restored.food, 61.0), "backup V2");

    std::error_code ignored;
    // The empty suffix removes the save itself; a file that is not there is no failure.
    for (const char* suffix : {"", ".bak", ".tmp"}) fs::remove(file.string() + suffix, ignored);
}

// 30: the zoom stops at both ends.
void check_zoom(ZuliMain& game, const SmokeExpectations& expected, FailureList& failures) {
    game.show_entire_house();  // at the whole house's zoom
    // Either step is far wider than the 19 between the limits, so the target must stop at 10 and
    // then at 29. It is the target that is read, so no frames are needed.
    game.zoom_by(-200.0);
    failures.expect(same(game.view().zoom_target, expected.zoom_min), "zoom mínimo");
    game.zoom_by(200.0);
    failures.expect(same(game.view().zoom_target, expected.zoom_max), "zoom máximo");
}

}  // namespace

// The expectations and output are taken by value so that they live in the coroutine across its
// waits; the game is a reference and must outlast the run.
engine::Task run_smoke_tests(ZuliMain& game, SmokeExpectations expected, Output output) {
    engine::Platform& platform = *game.platform();
    co_await platform.next_frame();  // start-up has finished
    co_await platform.next_frame();

    FailureList failures;
    // The list lives in this coroutine's frame, so the pointer stays valid while the inner task
    // waits for frames.
    co_await meet_the_kitten(game, false, &failures);
    check_world_and_model(game, expected, failures);
    check_routes(game, expected, failures);
    check_walk(game, expected, failures);
    check_care_and_pause(game, expected, failures);
    check_games(game, failures);
    ZuliPetState record;
    check_progression(record, expected, failures);
    check_disk(record, verification_dir(platform, output), failures);
    check_zoom(game, expected, failures);
    finish(platform, failures, SMOKE_PASS, SMOKE_FAIL, output);
}

}  // namespace self_check
