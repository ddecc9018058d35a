#pragma once
// Nuvi as the rigged model made in Blender: it plays the clip of its mood (or the walk while it
// moves), cross-fading between clips, and wears the scarf colour and accessory the wardrobe picks.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/animation_player.hpp"
#include "engine/scene/material.hpp"
#include "engine/scene/mesh_instance.hpp"
#include "engine/scene/node3d.hpp"
#include "engine/text/translation.hpp"

class ZuliAnimatedKitten : public engine::Node3D {
  public:
    static constexpr std::string_view MODEL_PATH = "assets/models/nuvi.glb";
    static constexpr std::string_view NO_CLIPS_ERROR =
        engine::tr_noop("O modelo precisa das animações exportadas pelo Blender.");
    static constexpr std::array<std::string_view, 7> CLIP_KEYS = {"idle",  "walk",  "sleep",  "eat",
                                                                  "happy", "groom", "stretch"};
    // Mint, peach, lavender.
    static constexpr std::array<std::string_view, 3> SCARF_COLORS = {"78c5b1", "e9a5aa", "b6a0d7"};
    static constexpr float CROSS_FADE = 0.2f;
    static constexpr float FACING_YAW = 0.25f;

    ZuliAnimatedKitten() : Node3D("ZuliAnimatedKitten") {}

    // Loads MODEL_PATH under `resource_dir`, attaches it and shows the idle pose. False when the
    // body cannot run (no model, or a model without clips), with the reason in `error`.
    bool start(const std::filesystem::path& resource_dir);
    // The same with the model file named directly.
    bool start_with_model(const std::filesystem::path& model_file);

    void inspect_node(engine::Node3D* node);
    void animate(double delta);
    void face_camera() { rotation.y = FACING_YAW; }
    void set_look(int64_t color_index, int64_t accessory_index);
    // Tints the fur, tail and ears in the coat `id` (coats.hpp); cream, and any id that is no coat,
    // gives them back the model's own colours.
    void set_coat(std::string_view id);

    std::string mood = "idle";
    bool moving = false;

    engine::AnimationPlayer* player = nullptr;
    engine::Node3D* model = nullptr;
    std::map<std::string, std::string> clips;  // clip key → the model's clip that plays it
    std::string current_clip;
    std::vector<engine::MaterialRef> scarf_materials;
    // The body's own copies of the materials a coat tints, with the colour each had in the model.
    enum class FurPart { Fur, Tail, Ears };
    struct FurMaterial {
        engine::MaterialRef material;
        engine::Color model_albedo;
        FurPart part;
    };
    std::vector<FurMaterial> fur_materials;
    std::string coat = "cream";
    std::vector<engine::MeshInstance*> bow_meshes;
    std::vector<engine::MeshInstance*> crown_meshes;
    std::string error;  // why start failed

  private:
    void note_fur(std::string_view material_name, const engine::MaterialRef& own);
};
