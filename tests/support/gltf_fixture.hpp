// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small glTF files written by the tests themselves, so the loader and the body can be checked on
// models whose every number is known.
#include <tiny_gltf.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

class GltfFixture {
  public:
    GltfFixture();

    int add_floats(const std::vector<float>& data, int type);  // TINYGLTF_TYPE_*; returns accessor
    int add_u16(const std::vector<uint16_t>& data, int type, bool indices = false);
    int add_node(const std::string& name, int parent = -1, glm::vec3 translation = glm::vec3(0.0f),
                 glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3 scale = glm::vec3(1.0f));
    int add_material(const std::string& name, glm::vec4 linear_base, double roughness);
    // One triangle per material, joints and weights included when `skinned`.
    int add_mesh(const std::vector<int>& materials, bool skinned);
    void add_channel(int animation, int node, const std::string& path, const std::string& interpolation,
                     const std::vector<float>& times, const std::vector<float>& values);
    int add_animation(const std::string& name);

    bool write(const std::string& path);  // a .glb

    tinygltf::Model model;

  private:
    int add_bytes(const void* data, size_t size, int target);
};

// The little kitten rig: "Armature" holding "Hips" → "Head", a skinned "Body" with a "Fur" and a
// "Scarf_Custom" surface, and the meshes "Accessory_Crown_Gold" and "Accessory_Bow_Pink". Each
// clip in `clip_names` turns "Head" about x by its own angle over one second.
GltfFixture kitten_fixture(const std::vector<std::string>& clip_names);

// Head pitch at the end of clip i of kitten_fixture, and at its start (half as much).
float fixture_head_angle(size_t clip_index);

// A file in the test output folder, its parent made.
std::string fixture_path(const std::string& file_name);
