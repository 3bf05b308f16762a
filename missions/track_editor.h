// The developer's editor of the briefing tracks: on the orders screen in
// developer mode the H key switches it on and off; its panel (floating
// window 24) types, steps through and resets the tracks and their points,
// loads and saves the file, and clicks on the map place the current icon or
// line point. The panel's caption shows the current track.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

extern std::uint8_t track_editor_on;
extern std::int32_t editor_status_counter;  // raised at each status refresh

constexpr int track_editor_window = 24;

// Creates the panel and its controls; 0 when the window cannot be made.
int open_track_editor();
// The panel's control events.
void track_editor_input(int slot, int user_id, int event);
// The text buffer of edit field 43 (delay) or 44 (duration); null for
// another id.
char* track_editor_field(int id);
// The panel's timer: the status line into its caption.
void show_track_editor_status();
// The status line of the current track; "" for a type without one.
std::string track_editor_status();
// The orders screen's input: H on its release, and the editor's clicks.
void orders_mouse_keys(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
