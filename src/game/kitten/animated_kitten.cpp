// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/kitten/animated_kitten.hpp"

#include <algorithm>
#include <optional>

#include "engine/model/gltf_loader.hpp"
#include "engine/scene/color.hpp"
#include "game/kitten/coats.hpp"

namespace {

// The model's materials a coat tints, by their exact names ("Tail_Tip" and "Ear_Inner" stay light).
std::optional<ZuliAnimatedKitten::FurPart> fur_part(std::string_view material_name) {
    // These are whole-name comparisons because a substring test for "Tail" or "Ear" would also
    // catch "Tail_Tip" and "Ear_Inner".
    if (material_name == "Fur") return ZuliAnimatedKitten::FurPart::Fur;
    if (material_name == "Tail") return ZuliAnimatedKitten::FurPart::Tail;
    if (material_name == "Ear") return ZuliAnimatedKitten::FurPart::Ears;
    return std::nullopt;
}

}  // namespace

bool ZuliAnimatedKitten::start(const std::filesystem::path& resource_dir) {
    return start_with_model(resource_dir / MODEL_PATH);
}

// Meant to run once per object, since `inspect_node` appends to the material and mesh lists
// without clearing them. On a false return `error` holds the reason.
bool ZuliAnimatedKitten::start_with_model(const std::filesystem::path& model_file) {
    engine::ModelLoadResult loaded = engine::load_gltf_model(model_file.string(), {DETAIL_ERRORS});
    if (!loaded) {
        error = loaded.error;
        return false;
    }
    // The tree takes over the loaded root; `model` only points at it.
    model = add_child(std::move(loaded.root));
    inspect_node(model);
    if (!player) {
        error = NO_CLIPS_ERROR;
        return false;
    }

    // Clip names are matched by substring; a later clip in the list wins a key, and every clip
    // that serves some key loops.
    for (std::string_view key : CLIP_KEYS) {
        // The search is case-sensitive and looks anywhere in the name: "Walk" does not serve
        // "walk", while "breathe" would serve "eat". One clip may serve several keys.
        for (const std::string& name : player->clip_names()) {
            if (name.find(key) == std::string::npos) continue;
            clips[std::string(key)] = name;
            player->set_loop(name, true);
        }
    }

    // This needs the finished `clips` map. It plays the clips through the same player and then
    // clears `current_clip`, so the `animate` call below sees a change and starts the right clip.
    measure_clip_speeds();
    set_look(0, 0);
    animate(0.01);
    return true;
}

// Visits a node before its children. If the tree holds several animation players, the last one
// visited is kept.
void ZuliAnimatedKitten::inspect_node(engine::Node3D* node) {
    if (auto* found = dynamic_cast<engine::AnimationPlayer*>(node)) player = found;
    if (auto* instance = dynamic_cast<engine::MeshInstance*>(node)) {
        if (instance->name.find("Accessory_Bow") != std::string::npos) bow_meshes.push_back(instance);
        if (instance->name.find("Accessory_Crown") != std::string::npos) crown_meshes.push_back(instance);
        const size_t surfaces = instance->mesh ? instance->mesh->surfaces.size() : 0;
        for (size_t s = 0; s < surfaces; ++s) {
            const engine::MaterialRef& shown = instance->active_material(s);
            if (!shown) continue;
            // Each surface gets a private copy, so recolouring one never touches another.
            engine::MaterialRef own = shown->copy();
            own->specular = 0.15f;
            // The surface and the lists below share this one material, so a later albedo change in
            // `set_look` or `set_coat` reaches the mesh without another override.
            instance->set_surface_override(s, own);
            const engine::MaterialRef& original = instance->mesh->surfaces[s].material;
            if (original && original->name.find("Scarf_Custom") != std::string::npos)
                scarf_materials.push_back(own);
            if (original) note_fur(original->name, own);
        }
    }
    for (const auto& child : node->children()) inspect_node(child.get());
}

// Moving takes precedence over the mood. A mood without a clip falls back to "idle", and the
// fallback name is what gets stored, so the clip is not restarted on each frame.
void ZuliAnimatedKitten::animate(double delta) {
    if (!player) return;
    std::string wanted(moving ? "walk" : mood_text(mood));
    if (!clips.count(wanted)) wanted = "idle";
    if (wanted != current_clip) {
        current_clip = wanted;
        auto clip = clips.find(wanted);
        if (clip != clips.end()) player->play(clip->second, CROSS_FADE);
        fade_left_ = CROSS_FADE;
    }
    // Runs down alongside the cross-fade and stops at zero; until then `surface_speed` reports
    // infinity.
    fade_left_ = std::max(0.0f, fade_left_ - static_cast<float>(delta));
    player->advance(static_cast<float>(delta));
}

// An index outside the colours is pulled to the nearest end: -1 gives mint and 7 gives lavender.
// Accessory 1 shows the crown, 2 the bow, and other values hide both.
void ZuliAnimatedKitten::set_look(int64_t color_index, int64_t accessory_index) {
    const size_t colour = static_cast<size_t>(std::clamp<int64_t>(color_index, 0, SCARF_COLORS.size() - 1));
    const engine::Color scarf = engine::Color::hex(SCARF_COLORS[colour]);
    for (const engine::MaterialRef& material : scarf_materials) material->albedo = scarf;
    for (engine::MeshInstance* crown : crown_meshes) crown->visible = accessory_index == 1;
    for (engine::MeshInstance* bow : bow_meshes) bow->visible = accessory_index == 2;
}

// Stores the albedo before a coat has touched it, which is what lets `set_coat` return to the
// model's colour.
void ZuliAnimatedKitten::note_fur(std::string_view material_name, const engine::MaterialRef& own) {
    if (const auto part = fur_part(material_name)) fur_materials.push_back({own, own->albedo, *part});
}

void ZuliAnimatedKitten::set_coat(std::string_view id) {
    const ZuliCoat& chosen = zuli_coat(id);
    // Keeps the id of the coat found, not the one asked for, so an unknown id is recorded as
    // "cream".
    coat = std::string(chosen.id);
    for (FurMaterial& fur : fur_materials) {
        const std::string_view tint = fur.part == FurPart::Fur    ? chosen.fur
                                      : fur.part == FurPart::Tail ? chosen.tail
                                                                  : chosen.ears;
        fur.material->albedo = tint.empty() ? fur.model_albedo : engine::Color::hex(tint);
    }
}
