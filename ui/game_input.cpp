#include "ui/game_input.h"

void game_screen_input(std::uint32_t, plat::WParam, plat::LParam) {}
