// The mouse and keyboard input of the game screen that reaches no control:
// selection, orders and map clicks.
#pragma once
#include <cstdint>

#include "platform/types.h"

// The game screen's input handler. Until selection and orders exist only
// the scroll keys act.
void game_screen_input(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
