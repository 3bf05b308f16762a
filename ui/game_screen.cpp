#include "ui/game_screen.h"

std::uint8_t screen_mode = 0;
std::int32_t game_speed = 1;
std::uint8_t game_paused = 0;
std::uint8_t apply_stored_view_size = 0;
std::uint8_t drag_box_active = 0;
std::uint8_t custom_cursor_set = 0;
std::uint8_t tile_number_display = 0;
std::uint8_t deactivation_pause = 0;

// No world exists yet: a tick has nothing to advance.
void game_screen_tick() {}
void enter_game_screen() { screen_mode = GAME_SCREEN; }
void size_main_window() { apply_stored_view_size = 0; }
void pause_game(int on) { game_paused = on != 0 ? 1 : 0; }
