// The renderer's own flags and counters, shared with the game screen's tick
// and with the code that asks for full redraws.
#pragma once
#include <array>
#include <cstdint>

// Counted up by each render_view, 0 to 19; 0 selects the whole-map fog pass.
extern std::uint8_t render_frame_counter;
// 0 idle; 1 a tick is running; 2 a full redraw was asked for during the
// tick; 3 the tick's own redraw is running. Also called tick_redraw_state.
extern std::uint8_t view_redraw_gate;
// Set during a tick when a full redraw must follow it. Also called
// full_redraw_request.
extern std::uint8_t tick_redraw_request;
// 1 while the start of play settles the units: full redraws are skipped.
// Also called settling_step.
extern std::uint8_t silent_world_update;
// 1 when a full redraw may lift roofs (something moved or opened); the
// line-of-sight step also leaves a cell number here.
extern std::uint16_t roof_lift_flag;
// One byte per building region: the roof over it is lifted in this redraw.
// Also called building_shown.
constexpr int region_count = 40;
extern std::array<std::uint8_t, region_count> roof_lifted;
// Set when the frame chooser picked a firing frame (muzzle smoke follows).
extern std::uint8_t firing_flag;
// Set while a unit is drawn in another type's shape.
extern std::uint8_t borrowed_shape_flag;

// Cell marks: a visibility byte of 0 to 70 is a fog level; 71 added marks
// the cell for redraw and presenting.
constexpr std::uint8_t redraw_mark = 71;
// Adds the redraw mark to a map cell unless it is marked already; cells
// outside the map are left alone.
void mark_cell_for_redraw(std::int64_t cell);
// The same for the n cells from `first` on, one row of the map.
void mark_cell_run_for_redraw(std::int64_t first, std::int64_t n);
