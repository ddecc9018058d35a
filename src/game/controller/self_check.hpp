// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's own unattended runs, started by a command-line switch: the logic check
// ("--smoke-test"), the input check ("--ui-test") and the capture run ("--screenshots"). Each is a
// coroutine on the game thread that waits for frames, works on the live game, writes its one result
// line and quits the platform with its status. They never touch the player's save (start-up has
// turned saving and notes off) and each ends within a fixed number of frames.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/task.hpp"

class ZuliMain;

namespace engine {
class Control;
class Platform;
}  // namespace engine

namespace self_check {

inline constexpr std::string_view SMOKE_PASS =
    "PASS V2: 16 rotas, desvio de obstáculos, percurso real, 7 animações, cuidados, pausa, 3 minigames, "
    "progressão, desbloqueios, migração e backup.";
inline constexpr std::string_view SMOKE_FAIL = "FAIL V2: ";
inline constexpr std::string_view UI_PASS =
    "PASS UI V2: comida, cômodo, zoom, álbum, personalizar, minigame, objeto 3D, arraste e pinça simulada.";
inline constexpr std::string_view UI_FAIL = "FAIL UI V2: ";
inline constexpr std::string_view CAPTURES_PASS = "CAPTURAS V2 OK";
inline constexpr std::string_view CAPTURES_FAIL = "FAIL CAPTURAS V2: ";
inline constexpr std::string_view CAPTURES_UNDRAWN =
    "CAPTURAS V2: nada desenhado nesta plataforma, nenhuma imagem gravada";

// The verification folder's name, inside the player's cache folder; and the line that names the
// folder a run writes to, before its result line.
inline constexpr std::string_view FOLDER = "verificacao";
inline constexpr std::string_view WHERE_LINE = "Arquivos de verificação em ";
inline constexpr std::string_view SCRATCH_SAVE = "test_v2.json";

// The 18 captures, in the order the capture run takes them: the last four are the naming card and
// the welcome of a family of three, at 1280 × 800 and on a tall screen of 820 × 1180.
inline const std::vector<std::string> CAPTURE_NAMES{
    "casa_inteira", "nuvi_blender",  "v2_comodo_0",    "v2_comodo_1",        "v2_comodo_2",
    "v2_comodo_3",  "animacao_walk", "animacao_sleep", "animacao_groom",     "animacao_stretch",
    "album",        "personalizar",  "nuvi_coroa",     "v2_esconde_esconde", "nome",
    "familia",      "nome_alto",     "familia_alto"};

// A phone or tablet held upright, where the captures named "..._alto" are taken; the others are the
// window's 1280 × 800.
inline constexpr glm::ivec2 TALL_SCREEN{820, 1180};
inline glm::ivec2 capture_size(std::string_view name) {
    return name.ends_with("_alto") ? TALL_SCREEN : glm::ivec2(1280, 800);
}
// In a portrait window the run goes on to the screens that layout lays out anew besides: the other two
// games, a meal and the grown-ups' corner.
inline const std::vector<std::string> PORTRAIT_CAPTURE_NAMES{"bolhas", "pares", "cuidado", "adultos"};

// Where the result lines go; the program's own streams unless a test listens.
struct Output {
    std::ostream* out;
    std::ostream* err;
    Output();
    Output(std::ostream& out_stream, std::ostream& err_stream) : out(&out_stream), err(&err_stream) {}
};

// The outcomes the logic check expects of the game. The defaults are the game's own; a test that
// changes one sees its label fail.
struct SmokeExpectations {
    size_t hiding_spots = 12;
    size_t clips = 7;
    size_t shortest_walk = 5;     // route points from the living room to the bedroom
    double spawn_reach = 0.6;     // how near the walk ends to the bedroom's spawn point
    double flower_reach = 1.8;    // how near a flower's route ends to it
    double fed_food = 68.0;       // 40 and one meal
    double rested_energy = 24.0;  // 20 and two seconds of sleep, at least
    double washed_cleanliness = 55.0;
    int64_t migrated_xp = 96;  // 8 stars of a first-version file
    double zoom_min = 10.0;
    double zoom_max = 29.0;
};

// The outcomes the input check expects; the defaults are the game's own.
struct UiExpectations {
    double fed_food = 67.0;           // 40, one meal, minus two frames of hunger
    double zoomed_out_beyond = 13.5;  // a room's zoom
    glm::vec2 first_game_button{420.0f, 428.0f};
};

// The labels of the expectations that did not hold, in the order found.
class FailureList {
  public:
    void expect(bool holds, std::string label);
    void add(std::string label) { labels_.push_back(std::move(label)); }
    bool empty() const { return labels_.empty(); }
    const std::vector<std::string>& labels() const { return labels_; }
    std::string joined() const;  // "a, b, c"

  private:
    std::vector<std::string> labels_;
};

// Writes `pass_line` on the standard output and quits with 0 when nothing failed; otherwise writes
// `fail_prefix` and the labels on the error output and quits with 1.
void finish(engine::Platform& platform, const FailureList& failures, std::string_view pass_line,
            std::string_view fail_prefix, const Output& output);

// The verification folder, made when missing and named on the standard output: the one given after
// --output-dir, else `verificacao/` in the player's cache folder. Empty when it cannot be made.
std::filesystem::path verification_dir(engine::Platform& platform, const Output& output);

// The centre of a control on the design canvas.
glm::vec2 centre_of(const engine::Control& control);

// The runs. The game must have started; each quits the platform when done.
engine::Task run_smoke_tests(ZuliMain& game, SmokeExpectations expected = {}, Output output = {});
engine::Task run_ui_tests(ZuliMain& game, UiExpectations expected = {}, Output output = {});
engine::Task take_screenshots(ZuliMain& game, Output output = {});

// A new save's start as a player meets it: the welcome, "Vamos brincar", and the naming card
// confirmed with the name it offers ("Nuvi"), by taps on the buttons or by the keys; a run that does
// not get home that way fails with the label "cartão do nome".
engine::Task meet_the_kitten(ZuliMain& game, bool by_taps, FailureList* failures);

// One synthetic tap: a left press pushed into the view as the platform's own, a frame, the release,
// a frame.
engine::Task test_tap(ZuliMain& game, glm::vec2 at);
// Waits for the next frame to be drawn and saves it as `file`; `written` says whether it was.
engine::Task capture_v2(ZuliMain& game, std::filesystem::path file, bool* written);

}  // namespace self_check
