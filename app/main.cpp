// Casa da Zuli: the program. It opens the window and hands it the game.
#define SDL_MAIN_HANDLED
#include "engine/app/application.hpp"
#include "game/setup/game_setup.hpp"
#include "game/controller/zuli_main.hpp"

int main(int argc, char** argv) {
    engine::Application app(argc, argv, engine::AppSettings{std::string(zuli_setup::WINDOW_TITLE)});
    ZuliMain game;
    app.set_handler(&game);
    return app.run();
}
