// Changing controls after their creation, by (surface, user id): find, hide
// and show, press and release, values, texts and pictures; the greying of
// every other surface's controls around a modal window.
//
// Surfaces: 100 the main view, 101 the current in-view panel, 0 to 34 a
// floating window. A user id the surface lacks gives slot 0, which never
// holds a control.
#pragma once
#include <cstdint>

extern std::uint8_t bevel_colours_changed;  // a row of bevel_colour_table got a new text colour

int find_control(int surface, int user_id);  // slot or 0
int find_control_in_range(int range, int user_id);
int control_owner(int slot);  // the owner window for a window's control, else 100 or 101

// The state a control shows, or returns to while a modal window greys it.
int control_state(int slot);
void set_control_state(int slot, int state);

// flags 0x20 restores the background under the control, 0x1 presents.
void hide_control(int surface, int user_id, int flags);
void hide_list_part(int surface, int user_id, int n, int flags);
void show_control(int surface, int user_id, int flags);
void press_control(int surface, int user_id, int flags);
void release_control(int surface, int user_id, int flags);
void reset_control_state(int surface, int user_id, int flags);  // redrawn only with flags 0x10
int is_control_pressed(int surface, int user_id);

// Greying around a modal window: every control of another surface stops
// being drawn or hit until the matching enable; greyings nest.
void disable_other_windows(int surface);
void enable_other_windows(int surface);

// The greying of a paused view: every control gets one depth more (with
// only_live, only those not greyed yet), or one less when greyed, except
// the controls of `surface` whose user ids lie in first_id..last_id.
struct greying_exception {
  int surface = -1;
  int first_id = 0;
  int last_id = 0;
};
void grey_controls(const greying_exception& kept, bool only_live);
void ungrey_controls(const greying_exception& kept);
// A control live again whatever greyed it (the toolbar's shown buttons).
void lift_control_greying(int surface, int user_id);
int control_greying_depth(int surface, int user_id);

int control_value(int surface, int user_id);  // the fourth value, -1 when not found
void set_control_value(int surface, int user_id, int value);
void set_control_x(int surface, int user_id, int x);
void set_control_y(int surface, int user_id, int y);                // y below a window's caption
void set_control_text(int surface, int user_id, const char* text);  // cut to 39 characters
void set_control_picture(int surface, int user_id, void* picture, int colour);
void set_control_colour(int surface, int user_id, int colour);

// Redraws and presents every control of a surface.
void redraw_surface_controls(int surface, int flag);
void blit_control_to_window(int slot);

void note_screen_mode(int mode);
