// The game screen: the map view filling the main view, with its frame, and
// its tick. Until the in-game interface is built it does the least of it:
// the handlers draw the view, the tick runs an empty world step around the
// render, and no toolbar or skill bar exists.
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
extern std::uint8_t ticks_since_step;   // ticks since the last world step
extern std::uint8_t route_drawing_mode; // 0 none, 1 armed, 2 a route is being drawn; also called route_mode

constexpr std::uint8_t GAME_SCREEN = 2;

void game_screen_tick();   // one tick: animation counters and, every game_speed ticks, a world step
void enter_game_screen();  // installs the game screen on the main view
void size_main_window();   // applies the stored main-view size on the game screen
void pause_game(int on);
// The draw handler: the frame round the view (bottom panel and side strip).
void draw_game_frame();
