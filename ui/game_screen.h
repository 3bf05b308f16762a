// The game screen as the window layer sees it. Until the in-game interface
// exists the game screen is never entered: screen_mode stays 0 and the
// routines do the least the window layer needs of them.
#pragma once
#include <cstdint>

extern std::uint8_t screen_mode;        // the current screen; 2 is the game screen
extern std::int32_t game_speed;         // 1 to 5
extern std::uint8_t game_paused;
extern std::uint8_t apply_stored_view_size;  // request: size the view from the settings at the next sizing
extern std::uint8_t drag_box_active;    // a selection box is being dragged
extern std::uint8_t custom_cursor_set;  // a game cursor shape is set
extern std::uint8_t tile_number_display;
extern std::uint8_t deactivation_pause;  // set around pause_game when the application is deactivated

constexpr std::uint8_t GAME_SCREEN = 2;

void game_screen_tick();   // one tick: animation counters and, every game_speed ticks, a world step
void enter_game_screen();  // installs the game screen on the main view
void size_main_window();   // applies the stored main-view size on the game screen
void pause_game(int on);
