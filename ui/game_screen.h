// The game screen (screen mode 2): the map view filling the main view, the
// toolbar along its right edge, the bottom panel with the status line and
// the skill bar, the corner buttons, and the game tick that drives every
// world step.
#pragma once
#include <cstdint>

#include "ui/toolbar_state.h"  // update_toolbar_buttons

extern std::uint8_t screen_mode;  // the current screen; 2 is the game screen
extern std::int32_t game_speed;   // 1 to 5: ticks per world step
extern std::uint8_t game_paused;
// The shell's first-size flag: the next size_main_window takes the size
// stored in the settings (set by start-up and settings loads).
extern std::uint8_t apply_stored_view_size;
extern std::uint8_t drag_box_active;  // a selection box is being dragged
// The case of the pointer context that set the current cursor (2 not
// possible or out of reach, 4 move or fire here); 0 the plain arrow. Also
// called cursor_state.
extern std::int8_t custom_cursor_set;
extern std::uint8_t tile_number_display;
extern std::uint8_t deactivation_pause;  // set around pause_game when the application is deactivated
extern std::uint8_t ticks_since_step;    // ticks since the last world step
// World steps begun since the program started: a script can wait for a
// number of them, so that two runs meet the same step whatever time their
// screens took before play.
extern std::uint32_t world_steps_begun;
extern std::uint8_t route_drawing_mode;  // 0 none, 1 armed, 2 a route is being drawn; also called route_mode
// Set by the screens and panels that take the whole view: map clicks beep.
extern std::uint8_t map_input_blocked;
extern std::uint8_t status_hint_id;  // the control whose hint stands in the status line, 0 none
extern std::uint8_t toolbar_mode;    // 0 play, 1 paused, 3 orders menu open
extern std::uint8_t dynamite_button_down;
extern std::int32_t fuse_button_count;  // presses of corner button 54

constexpr std::uint8_t GAME_SCREEN = 2;

// One tick: the animation clock and, every game_speed ticks, a world step.
void game_screen_tick();
// Installs the game screen on the main view with its controls.
void enter_game_screen();
// Sizes the main view: the stored size (first size), else the view's
// client size at (0, 0).
void size_main_window();
// The draw handler: the bottom panel and the side column.
void draw_game_frame();
// The toolbar, skill and corner buttons of the newly entered screen; the
// corner and skill buttons start hidden.
void create_game_screen_controls();
// The control events of the toolbar, the corner and the skill buttons.
void game_screen_event(int slot, int user_id, int event);
// The hint of a toolbar button in the status line, while none stands.
void show_toolbar_hint(int user_id);
// A panel's toggle: opened when missing, closed when shown, restored when
// minimised.
void toggle_floating_window(int window, void (*open)());
// The hawk views of the own persons outside buildings: the first missing
// one opens (and the press ends there); shown ones close, minimised ones
// come back.
void toggle_hawk_views();
// The player's pause and its end (send 1: tell the other machines).
void pause_game(int send);
void resume_game(int how);
