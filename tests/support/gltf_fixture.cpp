// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/gltf_fixture.hpp"

#include <cstring>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

// Builds a glTF model in memory with one buffer and one scene, then writes it as a binary file.
// Raw data is appended to the buffer through a view, an accessor gives it a type, and meshes,
// skins and animations refer to accessors by index. The add functions only append, so an index
// they return stays valid, but whatever an index names must be added before it is used. The kitten
// rig is put together from these same calls.
GltfFixture::GltfFixture() {
    model.asset.version = "2.0";
    model.buffers.emplace_back();
    model.scenes.emplace_back();
    model.defaultScene = 0;
}

// Pads the buffer to a multiple of four before each view, because glTF wants accessor data aligned
// to its component size. Three 16-bit indices take 6 bytes, so the next view starts at 8, where
// floats are aligned. The offset has to be taken after the padding and before the insert.
int GltfFixture::add_bytes(const void* data, size_t size, int target) {
    std::vector<unsigned char>& buffer = model.buffers[0].data;
    while (buffer.size() % 4) buffer.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = size;
    view.target = target;
    const auto* bytes = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), bytes, bytes + size);
    model.bufferViews.push_back(view);
    return static_cast<int>(model.bufferViews.size() - 1);
}

int GltfFixture::add_floats(const std::vector<float>& data, int type) {
    tinygltf::Accessor acc;
    acc.bufferView = add_bytes(data.data(), data.size() * sizeof(float), 0);
    acc.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    acc.type = type;
    // Counts elements, not floats: nine floats read as VEC3 give 3. The division drops a
    // remainder, so the data should hold whole elements.
    acc.count =
        data.size() / static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type)));
    model.accessors.push_back(acc);
    return static_cast<int>(model.accessors.size() - 1);
}

// With `indices` set, the view is marked as an element array buffer; otherwise its target stays 0,
// meaning unspecified.
int GltfFixture::add_u16(const std::vector<uint16_t>& data, int type, bool indices) {
    tinygltf::Accessor acc;
    acc.bufferView = add_bytes(data.data(), data.size() * sizeof(uint16_t),
                               indices ? TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER : 0);
    acc.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    acc.type = type;
    acc.count =
        data.size() / static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type)));
    model.accessors.push_back(acc);
    return static_cast<int>(model.accessors.size() - 1);
}

int GltfFixture::add_node(const std::string& name, int parent, glm::vec3 t, glm::quat r, glm::vec3 s) {
    tinygltf::Node node;
    node.name = name;
    node.translation = {t.x, t.y, t.z};
    // glTF stores quaternions as x, y, z, w, while glm's constructor takes w first. The identity
    // is written as 0, 0, 0, 1.
    node.rotation = {r.x, r.y, r.z, r.w};
    node.scale = {s.x, s.y, s.z};
    model.nodes.push_back(node);
    const int index = static_cast<int>(model.nodes.size() - 1);
    // A negative parent makes the node a root of the scene. Any other value must be the index of a
    // node already added.
    if (parent < 0)
        model.scenes[0].nodes.push_back(index);
    else
        model.nodes[static_cast<size_t>(parent)].children.push_back(index);
    return index;
}

int GltfFixture::add_material(const std::string& name, glm::vec4 base, double roughness) {
    tinygltf::Material m;
    m.name = name;
    m.pbrMetallicRoughness.baseColorFactor = {base.r, base.g, base.b, base.a};
    m.pbrMetallicRoughness.roughnessFactor = roughness;
    // glTF's default metallic factor is 1, so it is set to 0 here to get a non-metal surface.
    m.pbrMetallicRoughness.metallicFactor = 0.0;
    model.materials.push_back(m);
    return static_cast<int>(model.materials.size() - 1);
}

int GltfFixture::add_mesh(const std::vector<int>& materials, bool skinned) {
    tinygltf::Mesh mesh;
    // Raises each triangle one unit above the last so they don't overlap: two materials fill y
    // from 0 to 1 and from 1 to 2.
    float lift = 0.0f;
    for (int material : materials) {
        tinygltf::Primitive prim;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        prim.material = material;
        prim.attributes["POSITION"] =
            add_floats({0.0f, lift, 0.0f, 1.0f, lift, 0.0f, 0.0f, lift + 1.0f, 0.0f}, TINYGLTF_TYPE_VEC3);
        prim.attributes["NORMAL"] = add_floats({0, 0, 1, 0, 0, 1, 0, 0, 1}, TINYGLTF_TYPE_VEC3);
        if (skinned) {
            // Joint numbers are positions in the skin's joint list, not node indices. The first
            // vertex follows joint 0, the second joint 1, and the third blends them 0.25 to 0.75.
            // Each vertex's weights sum to 1.
            prim.attributes["JOINTS_0"] = add_u16({0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}, TINYGLTF_TYPE_VEC4);
            prim.attributes["WEIGHTS_0"] =
                add_floats({1, 0, 0, 0, 1, 0, 0, 0, 0.25f, 0.75f, 0, 0}, TINYGLTF_TYPE_VEC4);
        }
        prim.indices = add_u16({0, 1, 2}, TINYGLTF_TYPE_SCALAR, true);
        mesh.primitives.push_back(prim);
        lift += 1.0f;
    }
    model.meshes.push_back(mesh);
    return static_cast<int>(model.meshes.size() - 1);
}

int GltfFixture::add_animation(const std::string& name) {
    tinygltf::Animation a;
    a.name = name;
    model.animations.push_back(a);
    return static_cast<int>(model.animations.size() - 1);
}

// Gives each channel its own sampler. `times` must not be empty and must ascend, since its first
// and last entries become the accessor's bounds.
void GltfFixture::add_channel(int animation, int node, const std::string& path,
                              const std::string& interpolation, const std::vector<float>& times,
                              const std::vector<float>& values) {
    tinygltf::Animation& a = model.animations[static_cast<size_t>(animation)];
    tinygltf::AnimationSampler sampler;
    sampler.input = add_floats(times, TINYGLTF_TYPE_SCALAR);
    // glTF requires min and max on the accessor that holds key times.
    model.accessors[static_cast<size_t>(sampler.input)].minValues = {times.front()};
    model.accessors[static_cast<size_t>(sampler.input)].maxValues = {times.back()};
    // Rotation keys are quaternions of four floats; every other path is written as three, which
    // suits translation and scale.
    sampler.output = add_floats(values, path == "rotation" ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3);
    sampler.interpolation = interpolation;
    a.samplers.push_back(sampler);
    tinygltf::AnimationChannel channel;
    // Sampler indices are local to their animation, not shared across the model.
    channel.sampler = static_cast<int>(a.samplers.size() - 1);
    channel.target_node = node;
    channel.target_path = path;
    a.channels.push_back(channel);
}

bool GltfFixture::write(const std::string& path) {
    // tinygltf puts the first buffer in the file's binary chunk only when its URI is empty.
    model.buffers[0].uri.clear();
    tinygltf::TinyGLTF writer;
    // The flags are, in order: embed images, embed buffers, no pretty printing, binary output.
    return writer.WriteGltfSceneToFile(&model, path, true, true, false, true);
}

// Each clip ends at its own angle in radians: 0.3 for clip 0, 0.6 for clip 1.
float fixture_head_angle(size_t clip_index) {
    return 0.3f * static_cast<float>(clip_index + 1);
}

GltfFixture kitten_fixture(const std::vector<std::string>& clip_names) {
    GltfFixture f;
    const int armature = f.add_node("Armature");
    const glm::vec3 hips_at(0.0f, 0.5f, 0.0f), head_at(0.0f, 0.6f, 0.1f);
    const int hips = f.add_node("Hips", armature, hips_at);
    const int head = f.add_node("Head", hips, head_at);
    const int fur = f.add_material("Fur", {0.5f, 0.25f, 0.1f, 1.0f}, 0.7);
    const int scarf = f.add_material("Scarf_Custom", {0.2f, 0.6f, 0.4f, 1.0f}, 0.9);
    const int body = f.add_node("Body", armature);
    f.model.nodes[static_cast<size_t>(body)].mesh = f.add_mesh({fur, scarf}, true);
    const int accessory = f.add_mesh({fur}, false);
    // Both accessory nodes share one mesh. The subscript's argument is evaluated first, so the new
    // node is already in the vector when it is indexed.
    f.model.nodes[static_cast<size_t>(f.add_node("Accessory_Crown_Gold", armature))].mesh = accessory;
    f.model.nodes[static_cast<size_t>(f.add_node("Accessory_Bow_Pink", armature))].mesh = accessory;

    // Inverse bind matrices: the inverse of each joint's world transform at rest.
    glm::mat4 hips_world = glm::translate(glm::mat4(1.0f), hips_at);
    // The armature has an identity transform and can be left out. The head's world position is (0,
    // 1.1, 0.1), the sum of both offsets.
    glm::mat4 head_world = hips_world * glm::translate(glm::mat4(1.0f), head_at);
    std::vector<float> ibm;
    // The matrices must follow the order of skin.joints below. glm stores them column by column,
    // as glTF does.
    for (const glm::mat4& m : {glm::inverse(hips_world), glm::inverse(head_world)})
        ibm.insert(ibm.end(), glm::value_ptr(m), glm::value_ptr(m) + 16);
    tinygltf::Skin skin;
    skin.name = "KittenRig";
    skin.joints = {hips, head};
    skin.inverseBindMatrices = f.add_floats(ibm, TINYGLTF_TYPE_MAT4);
    f.model.skins.push_back(skin);
    f.model.nodes[static_cast<size_t>(body)].skin = 0;

    for (size_t i = 0; i < clip_names.size(); ++i) {
        const int a = f.add_animation(clip_names[i]);
        const float angle = fixture_head_angle(i);
        // The clip starts at half its final angle, so clip 0 turns from 0.15 to 0.3 and its start
        // already differs from the unrotated rest pose.
        glm::quat start = glm::angleAxis(angle * 0.5f, glm::vec3(1, 0, 0));
        glm::quat end = glm::angleAxis(angle, glm::vec3(1, 0, 0));
        f.add_channel(a, head, "rotation", "LINEAR", {0.0f, 1.0f},
                      {start.x, start.y, start.z, start.w, end.x, end.y, end.z, end.w});
    }
    return f;
}

// Creates only the folder; the file itself is left to the caller.
std::string fixture_path(const std::string& file_name) {
    std::filesystem::path dir = std::filesystem::path(ZULI_TEST_OUTPUT_DIR) / "kitten";
    std::filesystem::create_directories(dir);
    return (dir / file_name).string();
}
