// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every pixel of the kept frame depends on. A frame whose inputs differ from those the kept
// picture was drawn with is drawn whole; otherwise only what changed is drawn again. This list is
// the one place that says what they are: the renderer compares the numbers of exactly these
// (append_kept_frame_input, whose switch must name each), and a test changes each one and sees a
// whole redraw. Whatever else changes every pixel must be added here.
#include <array>

namespace engine {

enum class KeptFrameInput {
    ViewSize,     // the drawable's size
    Quality,      // multisampling or the edge smoothing
    Camera,       // where it looks from and how far it sees
    Exposure,     // the environment's exposure
    Ambient,      // the ambient light, and the white balance it takes part in
    Background,   // the clear colour
    Lights,       // how many, their directions and colours
    ShadowLight,  // which light casts the shadows and how its map is fitted to the view
};

inline constexpr std::array KEPT_FRAME_INPUTS = {
    KeptFrameInput::ViewSize, KeptFrameInput::Quality,    KeptFrameInput::Camera, KeptFrameInput::Exposure,
    KeptFrameInput::Ambient,  KeptFrameInput::Background, KeptFrameInput::Lights, KeptFrameInput::ShadowLight,
};

}  // namespace engine
