// The options window (floating window 8): sound, speed, scrolling, zoom,
// display and movie options, each taking effect at once; and the layout
// window (9) that chooses one of four layouts of the group panel.
#pragma once
#include <cstdint>

extern std::uint8_t options_from_game;  // 1 opened from the game screen, 0 from the title
extern std::uint8_t zoom_changed;       // the zoom check was clicked while window 8 was open

void open_options_window(int from_game);
void draw_options_window();
void options_event(int slot, int id, int event);

void open_screen_layout_window();
void draw_screen_layout_window();
void screen_layout_event(int slot, int id, int event);

// The slider positions the settings give (volumes 0 to 9, speed 5 - speed,
// scrolling 0 to 4).
int volume_position(int level);
int speed_position();
int scroll_position();
