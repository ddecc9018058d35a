// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's own set-up, written once: its window title, the folders of its files (installed, and in
// the per-user data directory), and the light of the house.
#include <algorithm>
#include <array>
#include <string_view>

namespace engine {
class DirectionalLight;
class Node3D;
struct Environment;
}  // namespace engine

namespace zuli_setup {

inline constexpr std::string_view WINDOW_TITLE = "Casa da Zuli";
inline constexpr std::string_view DATA_FOLDER = "casa-da-zuli";
// Under <prefix>/share, where an install puts the assets (app/CMakeLists.txt installs them there).
inline constexpr std::string_view INSTALLED_FOLDER = "casa-da-zuli";
inline constexpr std::string_view SAVE_FILE = "zuli_save.json";

// The switches of the unattended runs, in the order they are tried: with several, the first wins.
inline constexpr std::array<std::string_view, 3> CHECK_SWITCHES{"--smoke-test", "--ui-test", "--screenshots"};
inline bool is_check_switch(std::string_view argument) {
    return std::find(CHECK_SWITCHES.begin(), CHECK_SWITCHES.end(), argument) != CHECK_SWITCHES.end();
}
// The unattended runs play on a clock of their own: every frame is this much later than the last, so
// a run takes the same steps, and its captures the same pixels, however busy the machine is.
inline constexpr double UNATTENDED_STEP = 1.0 / 60.0;

// The switch whose next argument is the folder the unattended runs write to.
inline constexpr std::string_view OUTPUT_DIR_SWITCH = "--output-dir";

struct Lights {
    engine::DirectionalLight* sun = nullptr;
    engine::DirectionalLight* fill = nullptr;
};

// The warm, soft light of the dolls' house: a pale cream background and ambient light, a low sun
// that casts the only shadows, and a cool fill from the other side.
void set_environment(engine::Environment& environment);
// The two lights, as children of `root`.
Lights add_lights(engine::Node3D& root);

}  // namespace zuli_setup
