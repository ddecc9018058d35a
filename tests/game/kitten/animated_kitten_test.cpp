// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/kitten/animated_kitten.hpp"

#include <gtest/gtest.h>

#include <set>

#include "game/kitten/coats.hpp"
#include "game/pet/pet_state.hpp"
#include "support/gltf_fixture.hpp"

namespace {

// Drives ZuliAnimatedKitten from loading a model to posing it, first on small glTF models written
// for the test, then on the model in the source tree. Loading sorts the model's clips under short
// keys and gathers the scarf, crown, bow and fur parts. After that, animate() picks a key from
// `moving` and `mood`, and the player cross-fades to the clip behind it. Looks and coats recolour
// materials the kitten holds itself. Everything needs a successful start first; a failed one
// leaves its reason in `error`. The coat table is also checked against the pet record.
const std::vector<std::string> BASIC_CLIPS = {"idle", "walk", "sleep"};

// A started body on a fixture model with these clips.
std::unique_ptr<ZuliAnimatedKitten> started(const std::vector<std::string>& clip_names,
                                            const std::string& file) {
    // EXPECT is used here because gtest's ASSERT macros cannot return from a function with a
    // result. After a failed start the caller still gets the kitten. Each test passes its own file
    // name, so none overwrites another's model.
    GltfFixture f = kitten_fixture(clip_names);
    const std::string path = fixture_path(file);
    EXPECT_TRUE(f.write(path));
    auto kitten = std::make_unique<ZuliAnimatedKitten>();
    EXPECT_TRUE(kitten->start_with_model(path)) << kitten->error;
    return kitten;
}

// For a turn about X alone, q.x is sin(angle/2) and q.w is cos(angle/2), so twice their atan2
// gives the signed angle. With any Y or Z turn in the pose the result would not be the joint's
// angle.
float head_pitch(const ZuliAnimatedKitten& kitten) {
    glm::quat q = kitten.player->joint_pose("Head")->rotation;
    return 2.0f * std::atan2(q.x, q.w);
}

TEST(AnimatedKitten, ClipMapTakesTheLastMatchAndLoopsEveryMatch) {
    auto kitten =
        started({"Armature|idle", "idle_2", "happy_groom", "Sleep_Big", "dance", "walk"}, "clip_map.glb");
    // Both idle names contain "idle" and the later one wins. "happy_groom" contains two keys and
    // serves both. "Armature|idle" loses its place in the map but is still set to loop.
    EXPECT_EQ(kitten->clips,
              (std::map<std::string, std::string>{
                  {"idle", "idle_2"}, {"happy", "happy_groom"}, {"groom", "happy_groom"}, {"walk", "walk"}}));
    for (const char* name : {"Armature|idle", "idle_2", "happy_groom", "walk"})
        EXPECT_TRUE(kitten->player->loops(name)) << name;
    EXPECT_FALSE(kitten->player->loops("Sleep_Big"));  // names match case by case
    EXPECT_FALSE(kitten->player->loops("dance"));
    // The kitten reports the key, the player the name of the clip in the model.
    EXPECT_EQ(kitten->current_clip, "idle");
    EXPECT_EQ(kitten->player->current_clip(), "idle_2");
}

TEST(AnimatedKitten, ModelIsTheOnlyChildAndEverySurfaceOwnsItsMaterial) {
    auto kitten = started(BASIC_CLIPS, "materials.glb");
    ASSERT_EQ(kitten->children().size(), 1u);
    EXPECT_EQ(kitten->children()[0].get(), kitten->model);
    EXPECT_EQ(kitten->model->position, glm::vec3(0.0f));

    std::set<engine::Material*> copies;
    for (const char* name : {"Body", "Accessory_Crown_Gold", "Accessory_Bow_Pink"}) {
        auto* mesh = dynamic_cast<engine::MeshInstance*>(kitten->model->find(name));
        for (size_t s = 0; s < mesh->mesh->surfaces.size(); ++s) {
            const engine::MaterialRef& own = mesh->active_material(s);
            EXPECT_NE(own, mesh->mesh->surfaces[s].material);
            EXPECT_EQ(own->name, mesh->mesh->surfaces[s].material->name);
            EXPECT_FLOAT_EQ(own->specular, 0.15f);
            EXPECT_FLOAT_EQ(mesh->mesh->surfaces[s].material->specular,
                            0.5f);  // the model's own is untouched
            copies.insert(own.get());
        }
    }
    // Two surfaces on the body plus one each on crown and bow make 4; a copy shared by crown and
    // bow would give 3.
    EXPECT_EQ(copies.size(), 4u);  // crown and bow share a mesh and a material, yet not a copy
    auto* body = dynamic_cast<engine::MeshInstance*>(kitten->model->find("Body"));
    ASSERT_EQ(kitten->scarf_materials.size(), 1u);
    EXPECT_EQ(kitten->scarf_materials[0], body->active_material(1));
    EXPECT_EQ(kitten->crown_meshes, (std::vector<engine::MeshInstance*>{dynamic_cast<engine::MeshInstance*>(
                                        kitten->model->find("Accessory_Crown_Gold"))}));
    EXPECT_EQ(kitten->bow_meshes.size(), 1u);
}

TEST(AnimatedKitten, SetLookClampsTheColourAndShowsOneAccessory) {
    auto kitten = started(BASIC_CLIPS, "look.glb");
    struct Case {
        int64_t colour, accessory;
        const char* scarf;
        bool crown, bow;
    };
    // Colours clamp to 0..2, so 5 gives the third scarf and -3 the first. Accessories do not
    // clamp: 1 is the crown, 2 the bow, and 7, 0 or -1 shows neither. One kitten runs through all
    // the rows, so each also proves that the previous accessory was hidden.
    const Case cases[] = {
        {5, 1, "b6a0d7", true, false},  {-3, 7, "78c5b1", false, false}, {1, 2, "e9a5aa", false, true},
        {2, 0, "b6a0d7", false, false}, {0, -1, "78c5b1", false, false},
    };
    for (const Case& c : cases) {
        kitten->set_look(c.colour, c.accessory);
        SCOPED_TRACE(testing::Message() << c.colour << ", " << c.accessory);
        EXPECT_EQ(kitten->scarf_materials[0]->albedo.to_hex(), c.scarf);
        EXPECT_EQ(kitten->crown_meshes[0]->visible, c.crown);
        EXPECT_EQ(kitten->bow_meshes[0]->visible, c.bow);
    }
}

TEST(AnimatedKitten, MoodsWithoutClipsFallBackToIdle) {
    auto kitten = started(BASIC_CLIPS, "fallback.glb");
    kitten->mood = Mood::Eat;
    kitten->animate(0.5);
    EXPECT_EQ(kitten->current_clip, "idle");
    kitten->mood = Mood::Sleep;
    kitten->animate(0.5);
    EXPECT_EQ(kitten->current_clip, "sleep");
    kitten->moving = true;  // walking wins over any mood
    kitten->animate(0.5);
    EXPECT_EQ(kitten->current_clip, "walk");
    EXPECT_EQ(kitten->player->current_clip(), "walk");
}

TEST(AnimatedKitten, StoppingCrossFadesFromTheWalkBackToTheMood) {
    auto kitten = started(BASIC_CLIPS, "fade.glb");
    kitten->mood = Mood::Sleep;
    kitten->moving = true;
    kitten->animate(0.5);  // the fade into the walk is over: walk at 0.5 s
    // The index is the clip's place in BASIC_CLIPS, so reordering that list breaks these angles.
    // The factor is 0.5 plus half the clip's time in seconds: 0.75 at 0.5 s, 0.55 at 0.1 s, 0.6 at
    // 0.2 s.
    const float walk = fixture_head_angle(1) * 0.75f;
    EXPECT_NEAR(head_pitch(*kitten), walk, 1e-5f);

    kitten->moving = false;
    kitten->animate(0.1);  // halfway through the fade, sleep at 0.1 s
    const float sleep_early = fixture_head_angle(2) * 0.55f;
    // The fade lasts 0.2 s, so 0.1 s weighs both poses equally. The walk counts with its angle
    // from the moment of stopping, not one 0.1 s further on.
    EXPECT_NEAR(head_pitch(*kitten), (walk + sleep_early) / 2.0f, 1e-4f);
    kitten->animate(0.1);
    EXPECT_NEAR(head_pitch(*kitten), fixture_head_angle(2) * 0.6f, 1e-5f);

    // The same key again keeps the clip running.
    kitten->animate(0.1);
    // Three steps of 0.1 s since the sleep clip began; a restart on each call would leave 0.1.
    EXPECT_NEAR(kitten->player->current_position(), 0.3f, 1e-5f);
}

TEST(AnimatedKitten, FaceCameraSetsTheYaw) {
    auto kitten = started(BASIC_CLIPS, "yaw.glb");
    // Starting from another yaw shows that face_camera() sets the angle rather than adding to it.
    kitten->rotation.y = -2.0f;
    kitten->face_camera();
    EXPECT_EQ(kitten->rotation.y, 0.25f);
}

TEST(AnimatedKitten, ModelWithoutClipsCannotStart) {
    GltfFixture f = kitten_fixture({});
    const std::string path = fixture_path("no_clips.glb");
    ASSERT_TRUE(f.write(path));
    ZuliAnimatedKitten kitten;
    EXPECT_FALSE(kitten.start_with_model(path));
    EXPECT_EQ(kitten.error, "O modelo precisa das animações exportadas pelo Blender.");
    EXPECT_EQ(kitten.player, nullptr);
    kitten.animate(0.1);  // a body that did not start stands still
    EXPECT_EQ(kitten.current_clip, "");

    ZuliAnimatedKitten missing;
    // start() takes a resource root and finds the model below it, whereas start_with_model() takes
    // the model's own path.
    EXPECT_FALSE(missing.start(fixture_path("no_such_resources")));
    EXPECT_NE(missing.error.find("nuvi.glb"), std::string::npos) << missing.error;
}

class ShippedKitten : public testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so the bodies may use `player`
    // unchecked. gtest builds a new fixture for each test, so a coat set in one does not reach the
    // next.
    void SetUp() override { ASSERT_TRUE(kitten.start(ZULI_SOURCE_DIR)) << kitten.error; }
    ZuliAnimatedKitten kitten;
};

TEST_F(ShippedKitten, HoldsEveryClipScarfAndAccessory) {
    EXPECT_EQ(kitten.clips.size(), 7u);
    for (const auto& [key, clip] : kitten.clips) {
        EXPECT_NE(clip.find(key), std::string::npos) << key;
        EXPECT_TRUE(kitten.player->loops(clip)) << clip;
    }
    EXPECT_FALSE(kitten.scarf_materials.empty());
    EXPECT_FALSE(kitten.crown_meshes.empty());
    EXPECT_FALSE(kitten.bow_meshes.empty());
}

TEST_F(ShippedKitten, EachCoatTintsTheFurAndCreamIsTheModelsOwn) {
    ASSERT_FALSE(kitten.fur_materials.empty());
    std::set<ZuliAnimatedKitten::FurPart> parts;
    for (const auto& fur : kitten.fur_materials) parts.insert(fur.part);
    EXPECT_EQ(parts.size(), 3u) << "fur, tail and ears each found in the model";
    // Today's colours, as the model was made: what cream must keep exactly.
    std::vector<std::string> today;
    // Must be read before the first set_coat(), which recolours these same materials.
    for (const auto& fur : kitten.fur_materials) today.push_back(fur.material->albedo.to_hex());
    const std::string scarf = kitten.scarf_materials.front()->albedo.to_hex();

    for (const ZuliCoat& coat : ZULI_COATS) {
        SCOPED_TRACE(std::string(coat.id));
        kitten.set_coat(coat.id);
        EXPECT_EQ(kitten.coat, coat.id);
        for (size_t i = 0; i < kitten.fur_materials.size(); ++i) {
            const auto& fur = kitten.fur_materials[i];
            if (coat.id == "cream") {
                EXPECT_EQ(fur.material->albedo.to_hex(), today[i]);
            } else {
                EXPECT_NE(fur.material->albedo.to_hex(), today[i]);
            }
        }
        EXPECT_EQ(kitten.scarf_materials.front()->albedo.to_hex(), scarf) << "a coat leaves the scarf alone";
    }
    // Puts on a tinted coat first, so the unknown one has something to undo.
    kitten.set_coat("ginger");
    kitten.set_coat("purple");
    EXPECT_EQ(kitten.coat, "cream") << "no such coat: the model's own";
    for (size_t i = 0; i < kitten.fur_materials.size(); ++i)
        EXPECT_EQ(kitten.fur_materials[i].material->albedo.to_hex(), today[i]);
}

TEST(Coats, EveryCoatOfTheRecordHasALookAndAPortrait) {
    // Fatal on a mismatch, because the loop indexes both lists together; they must also agree in
    // order.
    ASSERT_EQ(ZULI_COATS.size(), ZuliPetState::COATS.size());
    std::set<std::string> portraits;
    for (size_t i = 0; i < ZULI_COATS.size(); ++i) {
        EXPECT_EQ(ZULI_COATS[i].id, ZuliPetState::COATS[i]);
        EXPECT_TRUE(engine::Color::from_hex(ZULI_COATS[i].portrait)) << ZULI_COATS[i].id;
        // A tint may be empty, but a portrait must parse as a colour.
        for (std::string_view tint : {ZULI_COATS[i].fur, ZULI_COATS[i].tail, ZULI_COATS[i].ears})
            EXPECT_TRUE(tint.empty() || engine::Color::from_hex(tint)) << ZULI_COATS[i].id;
        portraits.insert(std::string(ZULI_COATS[i].portrait));
    }
    EXPECT_EQ(portraits.size(), ZULI_COATS.size()) << "two kittens of one name are told apart by coat";
    EXPECT_EQ(zuli_coat("nothing").id, "cream");
}

TEST_F(ShippedKitten, SleepMovesTheHeadAwayFromIdle) {
    kitten.mood = Mood::Idle;
    kitten.animate(0.4);
    // Copied, since the next animate() changes the joint's pose.
    const engine::JointPose idle = *kitten.player->joint_pose("Head");
    kitten.mood = Mood::Sleep;
    kitten.animate(0.6);
    const engine::JointPose sleep = *kitten.player->joint_pose("Head");
    // The angle between two rotations. The absolute value is there because q and -q are the same
    // rotation, and the cap at 1 keeps rounding from making acos return NaN. Radians and distance
    // are simply added below, so either a turn or a shift of the head is enough to pass.
    const float turn = 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(idle.rotation, sleep.rotation))));
    EXPECT_GT(turn + glm::length(idle.translation - sleep.translation), 0.05f);
}

}  // namespace
