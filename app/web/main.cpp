// Casa da Zuli in a browser tab: the page has mounted the stored folder and set the language the
// browser asks for; the game then runs on the page's animation frames.
#include <cstdio>

#include "engine/web/web_platform.hpp"
#include "game/controller/zuli_main.hpp"

namespace {

engine::WebPlatform* platform = nullptr;
ZuliMain* game = nullptr;

}  // namespace

int main() {
    // Both live as long as the page: main returns, the browser keeps calling.
    platform = new engine::WebPlatform({});
    if (!platform->ok()) {
        std::fprintf(stderr, "Casa da Zuli: this browser gives no WebGL 2 context\n");
        return 1;
    }
    game = new ZuliMain();
    platform->set_handler(game);
    platform->run();
    return 0;
}
