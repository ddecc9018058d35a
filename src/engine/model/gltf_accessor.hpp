// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading glTF accessors into plain numbers, with every offset checked against its buffer.
#include <tiny_gltf.h>

#include <string>
#include <vector>

namespace engine::gltf {

// Reads accessor `index` as `count × components` numbers (the components of its type, e.g. 3 for
// VEC3). Normalised integers become 0..1 (or -1..1) when `normalize` or the accessor says so.
// False with `error` set when the accessor or its buffer is missing or too short.
bool read_accessor(const tinygltf::Model& model, int index, bool normalize, std::vector<double>& out,
                   int& components, std::string& error);

}  // namespace engine::gltf
