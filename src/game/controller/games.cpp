// The mini-games' shared frame and the celebration. (Filled in with the games.)
#include "game/controller/zuli_main.hpp"

void ZuliMain::start_game(const std::string&) {}
void ZuliMain::make_game_banner(const std::string&, const std::string&) {}
void ZuliMain::finish_game(const std::string&) {}
void ZuliMain::update_confetti(double) {}
void ZuliMain::next_hide() {}
void ZuliMain::update_hidden_pet() {}
void ZuliMain::update_hide(double) {}
void ZuliMain::found_pet() {}
void ZuliMain::hide_tap(glm::vec2) {}
void ZuliMain::start_bubbles() {}
void ZuliMain::spawn_bubble(int64_t) {}
void ZuliMain::pop_bubble(engine::Button*) {}
void ZuliMain::update_bubbles(double) {}
void ZuliMain::start_memory() {}
void ZuliMain::flip_memory(int64_t) {}
void ZuliMain::set_card_icon(int64_t, const std::string&) {}
void ZuliMain::resolve_memory() {}
void ZuliMain::show_album() {}
void ZuliMain::show_wardrobe() {}
void ZuliMain::equip_choice(const std::string&, int64_t) {}
