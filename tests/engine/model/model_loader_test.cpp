// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/model/animation_player.hpp"
#include "engine/model/gltf_loader.hpp"
#include "engine/scene/mesh_instance.hpp"
#include "support/gltf_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

// Builds small models in memory, writes them to disk and loads them back to check nodes,
// materials, skins and animation. Damaged models are mostly made by changing a fixture before it
// is written, and the loader must then return an error that names the file. The player tests start
// a clip, move it on by elapsed time, and read either the player's pose or the posed nodes. Tracks
// the loader would refuse are built by hand. Loads that might wait for ever run in a child
// process, whose exit code carries the outcome.
engine::ModelLoadResult load_written(GltfFixture& f, const std::string& file) {
    const std::string path = fixture_path(file);
    EXPECT_TRUE(f.write(path));
    return engine::load_gltf_model(path);
}

// Depth first, a parent ahead of its children and siblings in order. The name of the starting node
// is not included.
void collect_names(const engine::Node3D& node, std::vector<std::string>& out) {
    for (const auto& child : node.children()) {
        out.push_back(child->name);
        collect_names(*child, out);
    }
}

// The absolute value is there because q and -q are the same turn. The limit of 1 is there because
// rounding can push the dot product just above it, where acos gives NaN.
float angle_between(const glm::quat& a, const glm::quat& b) {
    return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b))));
}

TEST(ModelLoader, BuildsTheNodeTreeInFileOrderWithTransforms) {
    GltfFixture f = kitten_fixture({"idle"});
    const glm::quat tilt = glm::angleAxis(0.3f, glm::vec3(0, 0, 1));
    f.add_node("Tilted", 0, {1.0f, 2.0f, 3.0f}, tilt, {1.0f, 2.0f, 0.5f});
    auto loaded = load_written(f, "tree.glb");
    ASSERT_TRUE(loaded) << loaded.error;
    // The root takes the file's name without its extension.
    EXPECT_EQ(loaded.root->name, "tree");

    std::vector<std::string> names;
    collect_names(*loaded.root, names);
    // The player is added after the nodes that come from the file.
    EXPECT_EQ(names, (std::vector<std::string>{"Armature", "Hips", "Head", "Body", "Accessory_Crown_Gold",
                                               "Accessory_Bow_Pink", "Tilted", "AnimationPlayer"}));

    engine::Node3D* tilted = loaded.root->find("Tilted");
    EXPECT_EQ(tilted->position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(tilted->scale, glm::vec3(1.0f, 2.0f, 0.5f));
    // Compared by angle, because two quaternions with opposite signs can hold the same
    // orientation.
    EXPECT_NEAR(angle_between(tilted->orientation(), tilt), 0.0f, 1e-5f);
    EXPECT_NEAR(loaded.root->find("Head")->global_position().y, 1.1f, 1e-6f);
}

TEST(ModelLoader, MeshSurfacesCarryNamedMaterialsInDisplayColour) {
    GltfFixture f = kitten_fixture({});
    auto loaded = load_written(f, "materials.glb");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.root->find("AnimationPlayer"), nullptr);  // no animations, no player

    auto* body = dynamic_cast<engine::MeshInstance*>(loaded.root->find("Body"));
    // The cast gives null both when there is no such node and when it is of another kind; either
    // would make the lines below dereference null.
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->mesh->surfaces.size(), 2u);
    const engine::Material& fur = *body->mesh->surfaces[0].material;
    const engine::Material& scarf = *body->mesh->surfaces[1].material;
    EXPECT_EQ(fur.name, "Fur");
    EXPECT_EQ(scarf.name, "Scarf_Custom");
    // Linear 0.5, 0.25, 0.1 written back as the sRGB the game's colours use.
    EXPECT_NEAR(fur.albedo.r, 0.7354f, 1e-4f);
    // For green: 1.055 × 0.25^(1/2.4) - 0.055 = 0.5371.
    EXPECT_NEAR(fur.albedo.g, 0.5371f, 1e-4f);
    EXPECT_NEAR(fur.albedo.b, 0.3492f, 1e-4f);
    EXPECT_FLOAT_EQ(scarf.roughness, 0.9f);
    // A mesh keeps the indices of its surfaces one after another in a single buffer; the first
    // surface takes three, so the second begins at 3.
    EXPECT_EQ(body->mesh->surfaces[1].first_index, 3u);
    EXPECT_EQ(body->mesh->indices[3], 3u);  // the second primitive's vertices follow the first's

    // The crown and the bow share one mesh, and a material shared by meshes stays one material.
    auto* crown = dynamic_cast<engine::MeshInstance*>(loaded.root->find("Accessory_Crown_Gold"));
    auto* bow = dynamic_cast<engine::MeshInstance*>(loaded.root->find("Accessory_Bow_Pink"));
    EXPECT_EQ(crown->mesh, bow->mesh);
    // Pointers are compared here, not contents: it has to be the same material object.
    EXPECT_EQ(crown->mesh->surfaces[0].material, body->mesh->surfaces[0].material);
    EXPECT_FALSE(crown->mesh->skinned());
}

TEST(ModelLoader, SkinJointsBindToTheRestPose) {
    GltfFixture f = kitten_fixture({});
    auto loaded = load_written(f, "skin.glb");
    ASSERT_TRUE(loaded) << loaded.error;
    auto* body = dynamic_cast<engine::MeshInstance*>(loaded.root->find("Body"));
    ASSERT_TRUE(body->skin);
    ASSERT_TRUE(body->mesh->skinned());
    // The joints are the very nodes of the loaded tree, which is why moving a bone moves the skin.
    EXPECT_EQ(body->skin->joints,
              (std::vector<engine::Node3D*>{loaded.root->find("Hips"), loaded.root->find("Head")}));
    // The third vertex hangs by a quarter on joint 0 and by three quarters on joint 1; the unused
    // slots have zero weight.
    EXPECT_EQ(body->mesh->joints[2], glm::u16vec4(0, 1, 0, 0));
    EXPECT_EQ(body->mesh->weights[2], glm::vec4(0.25f, 0.75f, 0.0f, 0.0f));

    // Joint matrices as the renderer makes them are the identity at rest, and follow a bone.
    auto joint_matrix = [&](size_t j) {
        // Read from right to left: out of the mesh's rest space into the joint's, through the
        // joint's present place in the world, and back into the mesh's own space. It is worked out
        // afresh at each call, so later changes to the nodes are seen.
        return glm::inverse(body->global_transform()) * body->skin->joints[j]->global_transform() *
               body->skin->inverse_bind[j];
    };
    for (size_t j = 0; j < 2; ++j)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(joint_matrix(j)[c][r], c == r ? 1.0f : 0.0f, 1e-5f);
    loaded.root->find("Hips")->position.x += 2.0f;
    // Moving the hips carries the head along, as it hangs below them. In glm's column-first
    // indexing [3][0] is the x translation.
    EXPECT_NEAR(joint_matrix(1)[3][0], 2.0f, 1e-5f);
}

// One node per sampler kind, keyed over two seconds.
GltfFixture sampler_fixture() {
    GltfFixture f;
    const int linear = f.add_node("Linear"), step = f.add_node("Stepper"), spline = f.add_node("Spline");
    // Added ahead of "alpha", so the list of clip names tells file order from alphabetical order.
    const int a = f.add_animation("zeta");
    f.add_channel(a, linear, "translation", "LINEAR", {0, 2}, {0, 0, 0, 4, 2, 0});
    // glTF stores quaternions as x, y, z, w, so the first key {0, 0, 0, 1} is no turn, and the
    // components are written out in that order.
    const glm::quat quarter = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));
    f.add_channel(a, linear, "rotation", "LINEAR", {0, 2},
                  {0, 0, 0, 1, quarter.x, quarter.y, quarter.z, quarter.w});
    f.add_channel(a, step, "translation", "STEP", {0, 1, 2}, {1, 0, 0, 2, 0, 0, 3, 0, 0});
    // in-tangent, value, out-tangent per key: from 0 leaving with slope 3 to 1 arriving flat.
    f.add_channel(a, spline, "translation", "CUBICSPLINE", {0, 2},
                  {9, 9, 9, 0, 0, 0, 3, 0, 0, 0, 0, 0, 1, 0, 0, 9, 9, 9});
    // This clip leaves the Linear and Spline nodes alone, which lets a test see what happens to
    // nodes a clip does not animate.
    const int b = f.add_animation("alpha");
    f.add_channel(b, step, "scale", "LINEAR", {0, 1}, {1, 1, 1, 2, 2, 2});
    return f;
}

TEST(AnimationPlayer, SamplesEveryInterpolationAsGltfDefinesIt) {
    GltfFixture f = sampler_fixture();
    auto loaded = load_written(f, "samplers.glb");
    ASSERT_TRUE(loaded) << loaded.error;
    auto* player = dynamic_cast<engine::AnimationPlayer*>(loaded.root->find("AnimationPlayer"));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->clip_names(), (std::vector<std::string>{"zeta", "alpha"}));
    // A clip is as long as its last key time.
    EXPECT_FLOAT_EQ(player->clip_length("zeta"), 2.0f);
    EXPECT_FLOAT_EQ(player->clip_length("alpha"), 1.0f);

    // Time is in seconds from the start of the clip. The linear channel moves x by 2 and turns 45
    // degrees each second. The stepped one holds a key until the next is reached, so it is 2 at
    // both 1.0 and 1.5.
    struct Case {
        float time;
        float linear_x, linear_yaw, step_x, spline_x;
    };
    // Spline at t = 1: h10 × span × slope + h01 × 1 = 0.125 × 2 × 3 + 0.5.
    const Case cases[] = {
        {0.5f, 1.0f, glm::radians(22.5f), 1.0f, 1.0f},
        {1.0f, 2.0f, glm::radians(45.0f), 2.0f, 1.25f},
        {1.5f, 3.0f, glm::radians(67.5f), 2.0f, 1.125f},
    };
    player->play("zeta");
    float at = 0.0f;
    for (const Case& c : cases) {
        // advance takes the time passed since the last call, not a position in the clip, so the
        // difference is handed over: 0.5 at each of the three steps.
        player->advance(c.time - at);
        at = c.time;
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(player->joint_pose("Linear")->translation.x, c.linear_x, 1e-5f);
        EXPECT_NEAR(angle_between(player->joint_pose("Linear")->rotation,
                                  glm::angleAxis(c.linear_yaw, glm::vec3(0, 1, 0))),
                    0.0f, 1e-3f);
        EXPECT_NEAR(loaded.root->find("Stepper")->position.x, c.step_x, 1e-6f);
        // At 0.5 the span is a quarter done: 0.140625 × 2 × 3 + 0.15625 = 1. The tangents of 9 lie
        // outside the two keys and take no part, so mixing up the order within a key would show
        // here.
        EXPECT_NEAR(loaded.root->find("Spline")->position.x, c.spline_x, 1e-5f);
    }
}

TEST(AnimationPlayer, LoopsWrapAndOtherClipsStopAtTheirEnd) {
    GltfFixture f = sampler_fixture();
    auto loaded = load_written(f, "loops.glb");
    ASSERT_TRUE(loaded) << loaded.error;
    auto* player = dynamic_cast<engine::AnimationPlayer*>(loaded.root->find("AnimationPlayer"));
    // An unknown name is answered with false.
    EXPECT_FALSE(player->play("missing"));
    EXPECT_TRUE(player->play("zeta"));
    player->advance(2.5f);
    // 2.5 is past the end of a two-second clip that does not loop, so the last key's 4 is held.
    EXPECT_NEAR(player->joint_pose("Linear")->translation.x, 4.0f, 1e-5f);

    player->set_loop("zeta", true);
    EXPECT_TRUE(player->loops("zeta"));
    player->play("zeta");
    player->advance(2.5f);
    // Looping takes 2.5 back to 0.5, where x is 0.5 × 2 = 1.
    EXPECT_NEAR(player->joint_pose("Linear")->translation.x, 1.0f, 1e-5f);

    // A clip that does not animate a node puts it back at its rest pose.
    player->play("alpha");
    player->advance(0.5f);
    EXPECT_EQ(player->joint_pose("Linear")->translation, glm::vec3(0.0f));
    // Halfway through "alpha" the scale is halfway from 1 to 2.
    EXPECT_NEAR(loaded.root->find("Stepper")->scale.y, 1.5f, 1e-6f);
}

// Overwrites number `index` of a float accessor in the file's buffer, as a flipped bit on disk would.
void damage_float(GltfFixture& f, int accessor, size_t index, float value) {
    const tinygltf::Accessor& acc = f.model.accessors[static_cast<size_t>(accessor)];
    const tinygltf::BufferView& view = f.model.bufferViews[static_cast<size_t>(acc.bufferView)];
    // The offset treats the floats as lying back to back in buffer 0, so this suits accessors
    // without a stride. The buffer is plain bytes, hence the copy instead of a float pointer. The
    // index is not checked here.
    std::memcpy(f.model.buffers[0].data.data() + view.byteOffset + acc.byteOffset + index * sizeof(float),
                &value, sizeof value);
}

TEST(ModelLoader, KeysThatAreNotFiniteNumbersAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        bool in_times;  // else in the values
        // Counts single floats, not keys: index 6 of the values is the third component of the
        // second quaternion.
        size_t index;
        float value;
    };
    // The head's turn has two keys of one quaternion each.
    const Case cases[] = {
        {"nan_last_time", true, 1, nan}, {"nan_first_time", true, 0, nan}, {"inf_time", true, 1, inf},
        {"nan_value", false, 6, nan},    {"inf_value", false, 0, -inf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so the damage from one does not carry into the next.
        GltfFixture f = kitten_fixture({"idle"});
        const tinygltf::AnimationSampler& sampler = f.model.animations[0].samplers[0];
        // A sampler's input accessor holds its key times and its output accessor the values.
        damage_float(f, c.in_times ? sampler.input : sampler.output, c.index, c.value);
        const std::string path = fixture_path(std::string(c.name) + ".glb");
        ASSERT_TRUE(f.write(path));
        engine::ModelLoadResult r = engine::load_gltf_model(path);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
        // The message must give the reason as well as the file, so that a refusal for some other
        // fault does not pass for this one.
        EXPECT_NE(r.error.find("finite"), std::string::npos) << r.error;
    }
}

// Tracks made by hand, not by the loader: sampling stays within the keys whatever they hold.
TEST(AnimationTrack, DamagedKeysAreSampledWithinTheirArrays) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        engine::Interpolation interpolation;
        std::vector<float> times;
        float at;
    };
    // Comparisons with NaN are false, so a search through such times, or with such a time, cannot
    // count on finding a neighbour on both sides. The cases put NaN first, last, in the middle,
    // alone, and in the time asked for.
    const Case cases[] = {
        {engine::Interpolation::LINEAR, {0.0f, nan}, 0.5f},
        {engine::Interpolation::LINEAR, {nan, 1.0f}, 0.5f},
        {engine::Interpolation::LINEAR, {0.0f, 1.0f}, nan},
        {engine::Interpolation::LINEAR, {nan}, 0.5f},
        {engine::Interpolation::STEP, {0.0f, nan, 2.0f}, 1.0f},
        {engine::Interpolation::STEP, {0.0f, 1.0f}, nan},
        {engine::Interpolation::CUBICSPLINE, {0.0f, nan}, 0.5f},
        {engine::Interpolation::CUBICSPLINE, {0.0f, 1.0f}, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.interpolation) << " keys " << c.times.size() << " at " << c.at);
        engine::AnimationTrack track;
        track.interpolation = c.interpolation;
        track.times = c.times;
        // A cubic spline stores an in-tangent, a value and an out-tangent for each key; the other
        // kinds store the value alone.
        const size_t per_key = c.interpolation == engine::Interpolation::CUBICSPLINE ? 3 : 1;
        std::vector<glm::vec4> keys;
        for (size_t k = 0; k < c.times.size(); ++k) {
            // Keys are numbered from 1 in x, so none of them equals the zero tangents.
            keys.emplace_back(static_cast<float>(k + 1), 0.0f, 0.0f, 0.0f);
            for (size_t v = 0; v < per_key; ++v)
                track.values.push_back(v == per_key / 2 ? keys.back() : glm::vec4(0.0f));
        }
        const glm::vec4 got = track.sample(c.at);
        // The sample must be exactly one of the keys. A blend would match none of them, and
        // neither would NaN, which is unequal even to itself.
        EXPECT_NE(std::find(keys.begin(), keys.end(), got), keys.end()) << got.x;
    }
}

TEST(AnimationPlayer, TracksWithKeysThatAreNotFiniteAreNotPlayed) {
    engine::Node3D root("root");
    engine::Node3D* bone = root.make_child<engine::Node3D>("Bone");
    // Different from both key values, so a pose written by the track would be noticed.
    bone->position = {1.0f, 2.0f, 3.0f};
    auto* player = root.make_child<engine::AnimationPlayer>("AnimationPlayer");
    engine::AnimationClip clip;
    clip.name = "broken";
    // Set by hand, as no loader is there to take it from the keys.
    clip.length = 1.0f;
    engine::AnimationTrack track;
    track.target = bone;
    track.times = {0.0f, std::numeric_limits<float>::quiet_NaN()};
    track.values = {glm::vec4(0.0f), glm::vec4(4.0f, 0.0f, 0.0f, 0.0f)};
    clip.tracks.push_back(track);
    player->add_clip(clip);
    // The clip still counts as playable; it is its bad track that is passed over.
    ASSERT_TRUE(player->play("broken"));
    player->advance(0.5f);
    EXPECT_EQ(bone->position, glm::vec3(1.0f, 2.0f, 3.0f));
    // The bone gets no pose at all, not one equal to its rest pose.
    EXPECT_FALSE(player->joint_pose("Bone"));
}

TEST(ModelLoader, BadFilesAreReportedNotFatal) {
    const std::string garbage = fixture_path("garbage.glb");
    // Starts with the letters a binary model starts with, so the loader has to look further than
    // those.
    std::ofstream(garbage) << "glTF but not really";
    const std::string text = fixture_path("text.gltf");
    std::ofstream(text) << "{ \"asset\": ";

    // Index 7 lies past the three vertices of this primitive and would read beyond them.
    GltfFixture past_vertices = kitten_fixture({});
    past_vertices.model.meshes[0].primitives[0].indices =
        past_vertices.add_u16({0, 1, 7}, TINYGLTF_TYPE_SCALAR, true);
    const std::string index_file = fixture_path("index.glb");
    past_vertices.write(index_file);

    // Vertices still refer to joint 1 while one joint is left. The inverse bind matrices are unset
    // with -1, tinygltf's mark for none, so a mismatch in their number is not what gets the file
    // refused.
    GltfFixture short_skin = kitten_fixture({});
    short_skin.model.skins[0].joints.pop_back();
    short_skin.model.skins[0].inverseBindMatrices = -1;
    const std::string skin_file = fixture_path("short_skin.glb");
    short_skin.write(skin_file);

    // One quaternion is supplied for two key times, so the second key has no value.
    GltfFixture short_keys = kitten_fixture({"idle"});
    short_keys.model.animations[0].samplers[0].output =
        short_keys.add_floats({0, 0, 0, 1}, TINYGLTF_TYPE_VEC4);
    const std::string keys_file = fixture_path("short_keys.glb");
    short_keys.write(keys_file);

    GltfFixture long_positions = kitten_fixture({});
    // Claims 2^30 positions of 12 bytes, nearly 13 billion bytes, while the buffer keeps its small
    // size. The claim has to be checked against the buffer before it is relied on.
    long_positions.model.accessors[0].count = 1u << 30;
    const std::string long_file = fixture_path("long_positions.glb");
    long_positions.write(long_file);

    for (const std::string& path :
         {fixture_path("nowhere.glb"), garbage, text, index_file, skin_file, keys_file, long_file}) {
        SCOPED_TRACE(path);
        engine::ModelLoadResult r = engine::load_gltf_model(path);
        EXPECT_FALSE(r);
        // The path must be in the message in each case, whether the file is absent, unreadable as
        // a model or inconsistent.
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    }
}

// A text model of one triangle whose 36 bytes of corners are in the file its buffer names.
std::string triangle_model(const std::string& uri) {
    return R"({"asset": {"version": "2.0"},
        "buffers": [{"uri": ")" +
           uri + R"(", "byteLength": 36}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                       "min": [0, 0, 0], "max": [1, 1, 0]}],
        "meshes": [{"name": "tri", "primitives": [{"attributes": {"POSITION": 0}}]}],
        "nodes": [{"name": "tri", "mesh": 0}], "scenes": [{"nodes": [0]}], "scene": 0})";
}

std::string corners() {
    // These floats go to the file as they lie in memory. glTF buffers are little-endian, so this
    // relies on a machine that is too.
    const float xyz[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    return std::string(reinterpret_cast<const char*>(xyz), sizeof xyz);
}

// The first three serve as the child's exit codes. None is 0 or 1, so an ordinary exit is not
// mistaken for an outcome; HUNG is set by the parent.
enum Outcome { LOADED = 10, REFUSED_CLEARLY = 20, REFUSED_UNCLEARLY = 30, HUNG = 40 };

// Loads the model in a child process, so that a load that never returns is a failure, not a
// test run that never ends.
Outcome load_apart(const std::string& path) {
    const pid_t child = ::fork();
    // In the child the alarm's signal ends the process after 30 seconds. It leaves through _exit
    // so that it neither runs the test program's exit handlers nor flushes output buffers copied
    // from the parent.
    if (child == 0) {
        ::alarm(30);
        const engine::ModelLoadResult r = engine::load_gltf_model(path);
        if (r) ::_exit(LOADED);
        // True only if the message begins with this text, since rfind is told to look at position
        // 0 alone.
        const bool clear = r.error.rfind("cannot read model " + path, 0) == 0;
        ::_exit(clear ? REFUSED_CLEARLY : REFUSED_UNCLEARLY);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return HUNG;
    // A child ended by a signal, be it the alarm or a crash, did not exit by itself and counts as
    // HUNG, as do a failed fork and a failed wait.
    return WIFEXITED(status) ? static_cast<Outcome>(WEXITSTATUS(status)) : HUNG;
}

}  // namespace

// A model reads only regular files inside its own folder, never larger than its buffers say; a
// model that names anything else is refused at once with the message of any bad model.
TEST(ModelLoader, BuffersAreReadOnlyFromRegularFilesInTheModelsFolder) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::string uri;
        // Puts the case's file in the model's folder before the load; for the cases that name a
        // path elsewhere it does nothing.
        std::function<void(const fs::path& folder)> make;
        Outcome expected;
    };
    const auto file = [](const std::string& name, const std::string& text) {
        // Captures by value, because the returned function runs later, when the arguments it was
        // made from may be gone.
        return [=](const fs::path& folder) { std::ofstream(folder / name, std::ios::binary) << text; };
    };
    const Case cases[] = {
        {"a file beside the model", "tri.bin", file("tri.bin", corners()), LOADED},
        {"a file in a folder of the model's", "parts/tri%20one.bin",
         [&](const fs::path& folder) {
             fs::create_directories(folder / "parts");
             // The model writes the space as %20, while the file on disk has a real space, so the
             // loader must decode the name before opening it.
             file("parts/tri one.bin", corners())(folder);
         },
         LOADED},
        {"a pipe, which would wait for a writer for ever", "pipe.bin",
         [](const fs::path& folder) { ASSERT_EQ(::mkfifo((folder / "pipe.bin").c_str(), 0600), 0); },
         REFUSED_CLEARLY},
        {"a path up and out of the folder", "../outside.bin", [](const fs::path&) {}, REFUSED_CLEARLY},
        {"a link out of the folder", "link.bin",
         [](const fs::path& folder) {
             // The target holds the right 36 bytes, so it is where the file lies, not its
             // contents, that gets it refused.
             fs::create_symlink(folder.parent_path() / "outside.bin", folder / "link.bin");
         },
         REFUSED_CLEARLY},
        {"a device by its absolute name", "/dev/zero", [](const fs::path&) {}, REFUSED_CLEARLY},
        {"a file larger than the buffer says", "big.bin", file("big.bin", corners() + std::string(4096, 'x')),
         REFUSED_CLEARLY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new root for each case, so that no file made for one case is there for another to
        // find.
        TempDir root;
        std::ofstream(root.path / "outside.bin", std::ios::binary) << corners();  // a file not the model's
        // One level below the root, which puts outside.bin where "../outside.bin" points.
        const fs::path folder = root.path / "model";
        fs::create_directories(folder);
        c.make(folder);
        const fs::path model = folder / "tri.gltf";
        std::ofstream(model) << triangle_model(c.uri);
        EXPECT_EQ(load_apart(model.string()), c.expected);
    }
}
