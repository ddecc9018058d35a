// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "game/kitten/mood.hpp"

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
    // The coarser forms the model gets when loaded, as fractions of each mesh's size: the renderer
    // draws a small kitten (and what it wears) from the coarsest that stays within a pixel.
    static inline const std::vector<float> DETAIL_ERRORS = {0.002f, 0.005f, 0.01f};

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
    // How fast Nuvi's surface moves now and for the next moment, in world units a second: the
    // fastest vertex of its clip's pose there. Infinite while it walks or fades between clips.
    float surface_speed() const;

    Mood mood = Mood::Idle;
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
    // Each clip's surface speed, sampled SPEED_SAMPLES times a second (animated_kitten_motion.cpp).
    static constexpr float SPEED_SAMPLES = 20.0f;
    void measure_clip_speeds();
    std::map<std::string, std::vector<float>> clip_speeds_;
    float fade_left_ = 0.0f;  // seconds of the cross-fade into current_clip still to run
};
