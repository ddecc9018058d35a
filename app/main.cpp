// Casa da Zuli: the program. Until the game's controller takes over it shows the whole house, lit
// as the game lights it, with the golden flowers bobbing and Nuvi standing in the living room.
#define SDL_MAIN_HANDLED
#include "command_line.hpp"  // desktop: command line
#include "engine/app/application.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/environment.hpp"
#include "engine/scene/light.hpp"
#include "engine/scene/node3d.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

#include <algorithm>
#include <iostream>  // desktop: command line

namespace {

const glm::vec3 FOCUS{0.0f, 0.7f, 0.0f};
const glm::vec3 CAMERA_OFFSET{12.0f, 23.0f, 28.0f};

class HouseView : public engine::AppHandler {
  public:
    engine::Node3D root{"world"};
    engine::Environment environment;
    engine::OrthographicCamera* camera = nullptr;

    HouseView() {
        environment.background = engine::Color::hex("f5eee5");
        environment.ambient = engine::Color::hex("fff7ec");
        environment.ambient_energy = 0.36f;

        auto* sun = root.make_child<engine::DirectionalLight>("sun");
        sun->rotation = glm::radians(glm::vec3(-55.0f, -30.0f, 0.0f));
        sun->color = engine::Color::hex("fff0db");
        sun->energy = 0.22f;
        sun->shadow = true;
        sun->shadow_max_distance = 35.0f;

        auto* fill = root.make_child<engine::DirectionalLight>("fill");
        fill->rotation = glm::radians(glm::vec3(-28.0f, 125.0f, 0.0f));
        fill->color = engine::Color::hex("e1e9ff");
        fill->energy = 0.07f;

        camera = root.make_child<engine::OrthographicCamera>("camera");
        camera->size = 26.0f;
        camera->position = FOCUS + CAMERA_OFFSET;
        camera->look_at(FOCUS);

        house_ = root.make_child<ZuliConnectedHouse>();
        house_->build();
        house_->set_theme(0);
        house_->update_treasures({}, 0.0);
    }

    void start(engine::Application& app) override {
        app_ = &app;
        kitten_ = root.make_child<ZuliAnimatedKitten>();
        // Without its clips the kitten cannot live: say so and stop.
        if (!kitten_->start(app.resource_dir())) ZuliAnimatedKitten::exit_with_error(kitten_->error);
        kitten_->position = ZuliConnectedHouse::room_spawn(0);
        kitten_->face_camera();
    }

    void handle_app_event(engine::AppEvent event) override {
        if (event == engine::AppEvent::CloseRequest) app_->quit(0);
    }

    void handle_unhandled_input(const engine::InputEvent& event) override {
        if (event.type == engine::InputType::Key && event.key == engine::Key::Escape && event.pressed) {
            app_->quit(0);
        }
    }

    void update_frame(double delta) override {
        const double dt = std::min(delta, 0.1);
        clock_ += dt;
        house_->update_treasures({}, clock_);
        kitten_->animate(dt);
    }

  private:
    engine::Application* app_ = nullptr;
    double clock_ = 0.0;
    ZuliConnectedHouse* house_ = nullptr;
    ZuliAnimatedKitten* kitten_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    // desktop: --help, --version and mistyped switches answer before any window opens.
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    if (auto status = handle_command_line(args, std::cout, std::cerr)) return *status;
    engine::AppSettings settings;
    settings.remember_window = true;  // desktop: reopen as the player left it
    engine::Application app(argc, argv, settings);
    HouseView view;
    app.set_handler(&view);
    app.set_scene(&view.root, view.camera, &view.environment);
    return app.run();
}
