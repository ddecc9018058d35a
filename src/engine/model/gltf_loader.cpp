// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/model/gltf_loader.hpp"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <map>
#include <set>

#include "engine/files/private_files.hpp"
#include "engine/model/animation_player.hpp"
#include "engine/model/detail_levels.hpp"
#include "engine/model/gltf_accessor.hpp"
#include "engine/model/gltf_files.hpp"
#include "engine/scene/mesh_instance.hpp"

namespace engine {

namespace {

// Our meshes keep no textures, so image bytes are never decoded.
bool skip_image(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                void*) {
    // True tells the library that the image is dealt with; false would make the whole model fail
    // to load.
    return true;
}

// Whether every number stays finite as the float the player keeps.
template <class T>
bool all_finite(const std::vector<T>& numbers) {
    // The cast comes before the test: 1e300 is finite as a double but not as a float, so it is
    // refused. An empty list passes.
    return std::all_of(numbers.begin(), numbers.end(),
                       [](T v) { return std::isfinite(static_cast<float>(v)); });
}

float linear_to_srgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

// glTF gives the base colour in linear light, while albedo is kept sRGB-encoded. Alpha is no
// colour, so it is only clamped. A factor that does not have four numbers leaves the material's
// own default albedo.
MaterialRef make_material(const tinygltf::Material& source) {
    auto material = std::make_shared<Material>();
    material->name = source.name;
    const std::vector<double>& base = source.pbrMetallicRoughness.baseColorFactor;
    if (base.size() == 4)
        material->albedo = {linear_to_srgb(base[0]), linear_to_srgb(base[1]), linear_to_srgb(base[2]),
                            static_cast<float>(std::clamp(base[3], 0.0, 1.0))};
    material->roughness =
        static_cast<float>(std::clamp(source.pbrMetallicRoughness.roughnessFactor, 0.0, 1.0));
    return material;
}

// Makes normals for the primitive added last: its triangles run from first_index to the end of
// `indices`, its vertices from first_vertex to the end of `normals`. Those normals must be zero on
// entry, because the triangles are summed into them.
void smooth_normals(const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& indices,
                    size_t first_index, size_t first_vertex, std::vector<glm::vec3>& normals) {
    for (size_t i = first_index; i + 2 < indices.size(); i += 3) {
        const glm::vec3 &a = positions[indices[i]], &b = positions[indices[i + 1]],
                        &c = positions[indices[i + 2]];
        // The cross product is as long as twice the triangle's area, so leaving it unnormalised
        // gives large triangles more say at a shared vertex.
        glm::vec3 n = glm::cross(b - a, c - a);  // area-weighted
        for (size_t k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    for (size_t v = first_vertex; v < normals.size(); ++v) {
        // The sum is zero for a vertex no triangle uses, or whose triangles have no area or cancel
        // out. Dividing by that length would give NaN, so such a vertex points straight up.
        float len = glm::length(normals[v]);
        normals[v] = len > 0.0f ? normals[v] / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

// Turns one parsed model into a node tree. build() makes the nodes with their meshes first, then
// the skins, then the clips, because the last two look up their targets in nodes_. The first
// failure puts its reason in error_ and stops the rest. The model and the options are held by
// reference and must outlive the builder.
class Builder {
  public:
    Builder(const tinygltf::Model& model, const ModelLoadOptions& options)
        : model_(model), options_(options) {
        // One group is shared by all mesh instances of the model. It stays null when no detail
        // levels are asked for.
        if (!options_.detail_errors.empty()) detail_group_ = std::make_shared<DetailGroup>();
    }

    std::unique_ptr<Node3D> build(const std::string& root_name, std::string& error);

  private:
    bool build_mesh(size_t index, std::shared_ptr<Mesh>& out);
    bool build_node(int index, Node3D& parent, int depth);
    bool build_skins();
    bool build_clips(AnimationPlayer& player);
    MaterialRef material(int index);
    // Returns false so that a step can record its reason and give up in one statement.
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    const tinygltf::Model& model_;
    const ModelLoadOptions& options_;
    std::shared_ptr<const DetailGroup> detail_group_;
    std::string error_;
    // Holds only nodes reached from the chosen roots. The pointers are not owning: the tree under
    // the root owns the nodes, and skins and tracks point to them too.
    std::map<int, Node3D*> nodes_;  // glTF node index → the node made for it
    // Nodes that name the same glTF mesh share one Mesh through this map, so it is converted once.
    std::map<int, MeshRef> meshes_;
    std::map<int, uint32_t> mesh_joint_count_;  // one more than the highest joint index a mesh uses
    std::map<int, MaterialRef> materials_;
    // Scratch space that every read_accessor call overwrites. What was read must be used or copied
    // before the next read.
    std::vector<double> numbers_;
};

// Makes each material on first use and shares it afterwards. A primitive without a material has
// index -1 and gets null, as does an index past the end.
MaterialRef Builder::material(int index) {
    if (index < 0 || static_cast<size_t>(index) >= model_.materials.size()) return nullptr;
    auto [it, fresh] = materials_.try_emplace(index);
    if (fresh) it->second = make_material(model_.materials[static_cast<size_t>(index)]);
    return it->second;
}

// Joins all triangle primitives of a glTF mesh into one set of vertex arrays and one index list,
// with a Surface for each primitive. Every primitive must add the same number of entries to
// positions, normals, uvs, joints and weights, since one index reads them all. `out` is set only
// on success.
bool Builder::build_mesh(size_t index, std::shared_ptr<Mesh>& out) {
    const tinygltf::Mesh& source = model_.meshes[index];
    auto mesh = std::make_shared<Mesh>();
    bool any_skinned = false;
    uint32_t joint_count = 0;
    int comps = 0;
    for (const tinygltf::Primitive& prim : source.primitives) {
        // A mode of -1 means that the file gave none, and the format's default is triangles.
        if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) continue;  // points and lines: not drawn
        auto attribute = [&](const char* name) {
            auto it = prim.attributes.find(name);
            return it == prim.attributes.end() ? -1 : it->second;
        };
        const int position_accessor = attribute("POSITION");
        if (position_accessor < 0) continue;
        if (!gltf::read_accessor(model_, position_accessor, false, numbers_, comps, error_)) return false;
        if (comps != 3) return fail("mesh \"" + source.name + "\" has positions that are not 3D");
        // The file's indices count from the start of their own primitive, so this offset is added
        // to each. If the first primitive has 100 vertices, index 3 of the second becomes 103.
        const size_t first_vertex = mesh->positions.size();
        const size_t vertex_count = numbers_.size() / 3;
        for (size_t v = 0; v < vertex_count; ++v)
            mesh->positions.emplace_back(numbers_[3 * v], numbers_[3 * v + 1], numbers_[3 * v + 2]);

        const int normal_accessor = attribute("NORMAL");
        bool have_normals = false;
        if (normal_accessor >= 0) {
            if (!gltf::read_accessor(model_, normal_accessor, false, numbers_, comps, error_)) return false;
            // Normals that are not 3D, or not one per vertex, are treated as missing and computed
            // below instead of failing the model.
            have_normals = comps == 3 && numbers_.size() == vertex_count * 3;
        }
        // Zeros stand in for missing normals; smooth_normals needs them as the start of its sums.
        for (size_t v = 0; v < vertex_count; ++v)
            mesh->normals.push_back(have_normals
                                        ? glm::vec3(numbers_[3 * v], numbers_[3 * v + 1], numbers_[3 * v + 2])
                                        : glm::vec3(0.0f));

        const int uv_accessor = attribute("TEXCOORD_0");
        bool have_uvs = false;
        if (uv_accessor >= 0) {
            // Normalised whatever the accessor says, so texture coordinates stored as bytes or
            // shorts come out as 0 to 1. Floats are not changed by it.
            if (!gltf::read_accessor(model_, uv_accessor, true, numbers_, comps, error_)) return false;
            have_uvs = comps == 2 && numbers_.size() == vertex_count * 2;
        }
        for (size_t v = 0; v < vertex_count; ++v)
            mesh->uvs.push_back(have_uvs ? glm::vec2(numbers_[2 * v], numbers_[2 * v + 1]) : glm::vec2(0.0f));

        const int joint_accessor = attribute("JOINTS_0"), weight_accessor = attribute("WEIGHTS_0");
        // Joints and weights mean nothing without each other, so a primitive with only one of them
        // counts as unskinned.
        const bool skinned = joint_accessor >= 0 && weight_accessor >= 0;
        if (skinned) {
            any_skinned = true;
            if (!gltf::read_accessor(model_, joint_accessor, false, numbers_, comps, error_)) return false;
            if (comps != 4 || numbers_.size() != vertex_count * 4)
                return fail("mesh \"" + source.name + "\" has joints that are not four per vertex");
            for (size_t v = 0; v < vertex_count; ++v) {
                glm::u16vec4 j;
                for (int c = 0; c < 4; ++c) {
                    double value = numbers_[4 * v + static_cast<size_t>(c)];
                    // Checked before the cast, because a value outside 0 to 65535 does not fit the
                    // 16 bits a joint index is stored in.
                    if (value < 0.0 || value > 65535.0)
                        return fail("mesh \"" + source.name + "\" has a bad joint index");
                    j[c] = static_cast<uint16_t>(value);
                    // Counts a joint even where its weight is zero. A highest index of 4 gives 5,
                    // which build_skins compares with the size of the skin.
                    joint_count = std::max<uint32_t>(joint_count, j[c] + 1u);
                }
                mesh->joints.push_back(j);
            }
            if (!gltf::read_accessor(model_, weight_accessor, true, numbers_, comps, error_)) return false;
            if (comps != 4 || numbers_.size() != vertex_count * 4)
                return fail("mesh \"" + source.name + "\" has weights that are not four per vertex");
            for (size_t v = 0; v < vertex_count; ++v)
                mesh->weights.emplace_back(numbers_[4 * v], numbers_[4 * v + 1], numbers_[4 * v + 2],
                                           numbers_[4 * v + 3]);
        } else {
            // Keeps both arrays as long as positions when skinned and unskinned primitives share a
            // mesh. These vertices follow joint 0 with full weight.
            mesh->joints.resize(mesh->positions.size(), glm::u16vec4(0));
            mesh->weights.resize(mesh->positions.size(), glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
        }

        Surface surface;
        surface.first_index = static_cast<uint32_t>(mesh->indices.size());
        if (prim.indices >= 0) {
            if (!gltf::read_accessor(model_, prim.indices, false, numbers_, comps, error_)) return false;
            for (double i : numbers_) {
                // Compared with this primitive's own vertex count, so an index cannot reach into
                // another primitive. smooth_normals and the detail levels use these indices
                // without checking them again.
                if (i < 0.0 || i >= static_cast<double>(vertex_count))
                    return fail("mesh \"" + source.name + "\" has an index past its vertices");
                mesh->indices.push_back(static_cast<uint32_t>(first_vertex + static_cast<size_t>(i)));
            }
        } else {
            // Without an index list the vertices are taken in order, three to a triangle.
            for (size_t v = 0; v < vertex_count; ++v)
                mesh->indices.push_back(static_cast<uint32_t>(first_vertex + v));
        }
        // Drops one or two leftover indices that make no whole triangle: 7 become 7 / 3 * 3 = 6.
        // add_detail_levels makes no levels for a mesh with a surface whose count is not a
        // multiple of 3.
        mesh->indices.resize(surface.first_index + (mesh->indices.size() - surface.first_index) / 3 * 3);
        surface.index_count = static_cast<uint32_t>(mesh->indices.size()) - surface.first_index;
        surface.material = material(prim.material);
        mesh->surfaces.push_back(surface);
        if (!have_normals)
            smooth_normals(mesh->positions, mesh->indices, surface.first_index, first_vertex, mesh->normals);
    }
    // No primitive was skinned, so the filler joints and weights are thrown away.
    if (!any_skinned) {
        mesh->joints.clear();
        mesh->weights.clear();
    }
    // Stored for the check in build_skins, which runs after all meshes are made. Zero lets an
    // unskinned mesh pass with any skin.
    mesh_joint_count_[static_cast<int>(index)] = any_skinned ? joint_count : 0;
    out = std::move(mesh);
    return true;
}

// Makes a node, hangs it under `parent` and goes on to its children, depth first. On failure the
// nodes made so far stay in the tree, and build() discards them with the root.
bool Builder::build_node(int index, Node3D& parent, int depth) {
    if (index < 0 || static_cast<size_t>(index) >= model_.nodes.size())
        return fail("node " + std::to_string(index) + " does not exist");
    // A node is recorded before its children are visited, so a loop in the file comes back to a
    // recorded node and ends here. The depth limit keeps a long chain from using up the call
    // stack.
    if (nodes_.count(index) || depth > 256) return fail("node " + std::to_string(index) + " has two parents");
    const tinygltf::Node& source = model_.nodes[static_cast<size_t>(index)];

    std::unique_ptr<Node3D> node;
    if (source.mesh >= 0) {
        if (static_cast<size_t>(source.mesh) >= model_.meshes.size())
            return fail("node \"" + source.name + "\" names a missing mesh");
        auto instance = std::make_unique<MeshInstance>();
        auto cached = meshes_.find(source.mesh);
        if (cached == meshes_.end()) {
            std::shared_ptr<Mesh> mesh;
            if (!build_mesh(static_cast<size_t>(source.mesh), mesh)) return false;
            // Done before the mesh enters the cache, so the levels are made once however many
            // nodes use it.
            if (!options_.detail_errors.empty()) add_detail_levels(*mesh, options_.detail_errors);
            cached = meshes_.emplace(source.mesh, std::move(mesh)).first;
        }
        instance->mesh = cached->second;
        instance->detail_group = detail_group_;
        node = std::move(instance);
    } else {
        node = std::make_unique<Node3D>();
    }
    node->name = source.name.empty() ? "node_" + std::to_string(index) : source.name;

    // The format allows a node either a matrix or separate translation, rotation and scale; a full
    // matrix is preferred here. Both glTF and glm store it column by column, so the numbers are
    // taken in order.
    if (source.matrix.size() == 16) {
        glm::dmat4 m = glm::make_mat4(source.matrix.data());
        glm::dvec3 scale, translation, skew;
        glm::dquat rotation;
        glm::dvec4 perspective;
        // Skew and perspective have no place in a node and are dropped. A matrix that cannot be
        // taken apart, such as one with a zero scale, leaves the node at its default transform.
        if (glm::decompose(m, scale, rotation, translation, skew, perspective)) {
            node->position = glm::vec3(translation);
            node->set_orientation(glm::quat(rotation));
            node->scale = glm::vec3(scale);
        }
    } else {
        if (source.translation.size() == 3)
            node->position = {source.translation[0], source.translation[1], source.translation[2]};
        // glTF stores a quaternion as x, y, z, w, while this constructor takes w first, hence
        // index 3 before 0, 1 and 2.
        if (source.rotation.size() == 4)
            node->set_orientation(
                glm::quat(static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                          static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2])));
        if (source.scale.size() == 3) node->scale = {source.scale[0], source.scale[1], source.scale[2]};
    }

    // The parent takes ownership, so `node` is empty from here on and `made` is the pointer to
    // use.
    Node3D* made = parent.add_child(std::move(node));
    nodes_[index] = made;
    for (int child : source.children)
        if (!build_node(child, *made, depth + 1)) return false;
    return true;
}

// Runs after every node exists, because a skin may name joints anywhere in the scene, even ones
// made after the mesh that uses it.
bool Builder::build_skins() {
    std::map<int, std::shared_ptr<Skin>> skins;
    for (auto [index, node] : nodes_) {
        const tinygltf::Node& source = model_.nodes[static_cast<size_t>(index)];
        auto* instance = dynamic_cast<MeshInstance*>(node);
        // A skin on a node without a mesh has nothing to deform and is ignored.
        if (source.skin < 0 || !instance) continue;
        if (static_cast<size_t>(source.skin) >= model_.skins.size())
            return fail("node \"" + source.name + "\" names a missing skin");
        // Nodes that name the same skin share one Skin; the entry is null the first time and is
        // filled below.
        auto& skin = skins[source.skin];
        if (!skin) {
            const tinygltf::Skin& s = model_.skins[static_cast<size_t>(source.skin)];
            skin = std::make_shared<Skin>();
            // The order must be kept: a vertex's joint index is a position in this list, and so is
            // the place of each inverse bind matrix.
            for (int joint : s.joints) {
                auto it = nodes_.find(joint);
                if (it == nodes_.end())
                    return fail("skin \"" + s.name + "\" names a joint outside the scene");
                skin->joints.push_back(it->second);
            }
            // Identity is the format's default for a skin that gives no inverse bind matrices.
            skin->inverse_bind.assign(skin->joints.size(), glm::mat4(1.0f));
            if (s.inverseBindMatrices >= 0) {
                int comps = 0;
                if (!gltf::read_accessor(model_, s.inverseBindMatrices, false, numbers_, comps, error_))
                    return false;
                // Each 4 by 4 matrix is 16 numbers, so a skin of 20 joints needs 320.
                if (comps != 16 || numbers_.size() != skin->joints.size() * 16)
                    return fail("skin \"" + s.name + "\" needs one inverse bind matrix per joint");
                for (size_t j = 0; j < skin->joints.size(); ++j)
                    skin->inverse_bind[j] = glm::mat4(glm::make_mat4(numbers_.data() + 16 * j));
            }
        }
        // Checked for each node and not once for each skin, since one skin may be used with
        // different meshes. A mesh whose highest joint index is 4 needs at least 5 joints.
        if (mesh_joint_count_[source.mesh] > skin->joints.size())
            return fail("mesh of node \"" + source.name + "\" uses more joints than its skin has");
        instance->skin = skin;
    }
    return true;
}

// Turns each glTF animation into a clip with one track for each channel that can be played. The
// tracks point to nodes by address, so those nodes must stay alive while the clip may play.
bool Builder::build_clips(AnimationPlayer& player) {
    for (size_t a = 0; a < model_.animations.size(); ++a) {
        const tinygltf::Animation& source = model_.animations[a];
        AnimationClip clip;
        clip.name = source.name.empty() ? "animation_" + std::to_string(a) : source.name;
        for (const tinygltf::AnimationChannel& channel : source.channels) {
            AnimationTrack track;
            if (channel.target_path == "translation")
                track.path = TrackPath::TRANSLATION;
            else if (channel.target_path == "rotation")
                track.path = TrackPath::ROTATION;
            else if (channel.target_path == "scale")
                track.path = TrackPath::SCALE;
            else
                continue;  // morph weights are not played
            auto target = nodes_.find(channel.target_node);
            // A channel may aim at a node outside the chosen scene, or at none. It is left out and
            // the rest of the clip is kept.
            if (target == nodes_.end()) continue;
            track.target = target->second;
            if (channel.sampler < 0 || static_cast<size_t>(channel.sampler) >= source.samplers.size())
                return fail("animation \"" + clip.name + "\" names a missing sampler");
            const tinygltf::AnimationSampler& sampler = source.samplers[static_cast<size_t>(channel.sampler)];
            if (sampler.interpolation == "STEP")
                track.interpolation = Interpolation::STEP;
            else if (sampler.interpolation == "CUBICSPLINE")
                track.interpolation = Interpolation::CUBICSPLINE;
            else
                track.interpolation = Interpolation::LINEAR;

            int comps = 0;
            if (!gltf::read_accessor(model_, sampler.input, false, numbers_, comps, error_)) return false;
            if (comps != 1) return fail("animation \"" + clip.name + "\" has key times that are not numbers");
            for (double t : numbers_) track.times.push_back(static_cast<float>(t));
            // A NaN passes the order check below, and then no key pair holds it when played.
            if (!all_finite(track.times))
                return fail("animation \"" + clip.name + "\" has key times that are not finite numbers");
            // Keys with equal times pass, since the order only has to be non-decreasing.
            if (!std::is_sorted(track.times.begin(), track.times.end()))
                return fail("animation \"" + clip.name + "\" has key times out of order");

            // Normalised whatever the accessor says, so rotations stored as bytes or shorts become
            // -1 to 1 or 0 to 1. Floats stay as they are.
            if (!gltf::read_accessor(model_, sampler.output, true, numbers_, comps, error_)) return false;
            const int wanted = track.path == TrackPath::ROTATION ? 4 : 3;
            // A cubic spline stores three values for each key: the tangent going in, the value
            // itself and the tangent going out. Five rotation keys then need 5 * 3 * 4 = 60
            // numbers, against 20 for the other two kinds.
            const size_t per_key = track.interpolation == Interpolation::CUBICSPLINE ? 3 : 1;
            if (comps != wanted ||
                numbers_.size() != track.times.size() * per_key * static_cast<size_t>(wanted))
                return fail("animation \"" + clip.name + "\" has values that do not match its keys");
            if (!all_finite(numbers_))
                return fail("animation \"" + clip.name + "\" has values that are not finite numbers");
            // Every value is kept with four components, so a translation or scale gets an unused 0
            // as its last. The count check above guarantees that the steps end exactly at the end
            // of the list.
            for (size_t v = 0; v < numbers_.size(); v += static_cast<size_t>(wanted))
                track.values.emplace_back(numbers_[v], numbers_[v + 1], numbers_[v + 2],
                                          wanted == 4 ? numbers_[v + 3] : 0.0);
            // The times are sorted, so the last is the track's latest, and the clip is as long as
            // its longest track. A track without keys has no last time to read.
            if (!track.times.empty()) clip.length = std::max(clip.length, track.times.back());
            clip.tracks.push_back(std::move(track));
        }
        player.add_clip(std::move(clip));
    }
    return true;
}

// Returns the finished tree under a new root node, or null with `error` set. That extra root lets
// a scene with several top nodes come back as one node.
std::unique_ptr<Node3D> Builder::build(const std::string& root_name, std::string& error) {
    auto root = std::make_unique<Node3D>(root_name);
    std::vector<int> roots;
    // Without a default scene the first one is used. An index past the end is treated like a file
    // with no scenes at all.
    int scene = model_.defaultScene >= 0 ? model_.defaultScene : (model_.scenes.empty() ? -1 : 0);
    if (scene >= 0 && static_cast<size_t>(scene) < model_.scenes.size()) {
        roots = model_.scenes[static_cast<size_t>(scene)].nodes;
    } else {
        // No scene: every node that is nobody's child is a root.
        std::set<int> children;
        for (const tinygltf::Node& n : model_.nodes) children.insert(n.children.begin(), n.children.end());
        for (size_t i = 0; i < model_.nodes.size(); ++i)
            if (!children.count(static_cast<int>(i))) roots.push_back(static_cast<int>(i));
    }
    bool ok = true;
    // Once one root has failed, `ok` keeps the others from being built, so error_ still holds the
    // first reason.
    for (int r : roots) ok = ok && build_node(r, *root, 0);
    ok = ok && build_skins();
    // The player is made only for a model with animations, and as a child of the root it is owned
    // by the same tree as the nodes it moves.
    if (ok && !model_.animations.empty())
        ok = build_clips(*root->make_child<AnimationPlayer>("AnimationPlayer"));
    if (!ok) {
        // Returning null destroys the root with everything under it, so a caller never gets half a
        // model.
        error = error_;
        return nullptr;
    }
    return root;
}

}  // namespace

// Reads the file, lets the library parse it from memory, and has Builder make the nodes. Each
// failure comes back as a message in result.error with result.root null; exceptions thrown while
// parsing are turned into such a message too.
ModelLoadResult load_gltf_model(const std::string& path, const ModelLoadOptions& options) {
    ModelLoadResult result;
    // The model itself is read as any of its files: never waited on, never of any size.
    const std::optional<std::string> bytes =
        read_regular_file(path, gltf::MODEL_FILE_LIMIT, /*follow_links=*/true);
    if (!bytes) {
        result.error = "cannot open model " + path;
        return result;
    }
    // The first four bytes decide, not the file's extension. model_json makes the same test, so
    // both agree on which form the file has.
    const bool binary = bytes->compare(0, 4, "glTF") == 0;

    tinygltf::TinyGLTF reader;
    reader.SetImageLoader(skip_image, nullptr);
    // Made before parsing, because the library asks for buffer files while it loads. An empty
    // parent path, for a bare file name, becomes "." inside.
    gltf::ModelFiles files(std::filesystem::path(path).parent_path(), gltf::model_json(*bytes));
    reader.SetFsCallbacks(files.callbacks());
    tinygltf::Model model;
    std::string err, warn;
    bool loaded = false;
    try {
        // The cast loses nothing, as the file was read with a limit of 64 MiB.
        const auto size = static_cast<unsigned int>(bytes->size());
        // files.base() must be the folder given here: the library puts it in front of every file
        // it asks for, and ModelFiles refuses a path that does not start with it.
        loaded = binary ? reader.LoadBinaryFromMemory(&model, &err, &warn,
                                                      reinterpret_cast<const unsigned char*>(bytes->data()),
                                                      size, files.base())
                        : reader.LoadASCIIFromString(&model, &err, &warn, bytes->data(), size, files.base());
    } catch (const std::exception& e) {
        // `loaded` is still false here, so the message goes out through the ordinary failure path
        // below.
        err = e.what();
    }
    if (!loaded) {
        result.error = "cannot read model " + path + (err.empty() ? "" : ": " + err);
        return result;
    }
    Builder builder(model, options);
    std::string error;
    // The root is named after the file without its folder and extension: models/cat.glb gives
    // "cat".
    result.root = builder.build(std::filesystem::path(path).stem().string(), error);
    if (!result.root) result.error = "bad model " + path + ": " + error;
    return result;
}

}  // namespace engine
