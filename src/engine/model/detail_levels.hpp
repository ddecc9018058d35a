// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Coarser forms of a mesh made from the mesh itself: each surface simplified by collapsing edges
// onto vertices it already has, so a skinned mesh's joints and weights stay right for every kept
// vertex. Made once, when a model is loaded.
#include <span>

#include "engine/scene/mesh.hpp"

namespace engine {

// Appends one level per error in `errors` (fractions of the mesh's size, growing): each surface is
// simplified as far as it goes while straying no further than that, its edges with other surfaces
// kept, so no gap opens between them. A level that keeps nearly all of the last one's triangles is
// left out. Does nothing for a mesh already drawn (its GPU copy is made).
void add_detail_levels(Mesh& mesh, std::span<const float> errors);

}  // namespace engine
