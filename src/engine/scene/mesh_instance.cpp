// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/mesh_instance.hpp"

namespace engine {

// Tries each source of a surface's material in order of precedence and returns a reference into
// the holder that has it, so changing that holder can invalidate the result.
const MaterialRef& MeshInstance::active_material(size_t surface) const {
    if (material_override) return material_override;
    if (surface < surface_overrides.size() && surface_overrides[surface]) return surface_overrides[surface];
    // Static, so the reference returned for a missing mesh or surface outlives the call.
    static const MaterialRef none;
    if (mesh && surface < mesh->surfaces.size()) return mesh->surfaces[surface].material;
    return none;
}

void MeshInstance::set_surface_override(size_t surface, MaterialRef material) {
    if (surface_overrides.size() <= surface) surface_overrides.resize(surface + 1);
    surface_overrides[surface] = std::move(material);
}

}  // namespace engine
