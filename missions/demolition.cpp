#include "missions/demolition.h"

#include <algorithm>
#include <vector>

#include "app/call_log.h"
#include "app/data_files.h"
#include "combat/damage.h"
#include "gfx/surfaces.h"
#include "missions/scripted_speech.h"
#include "missions/tutorial_state.h"
#include "sound/sound_effects.h"
#include "ui/game_screen.h"
#include "ui/mission_end.h"
#include "view/item_cell.h"
#include "view/map_blitters.h"
#include "view/scroll_position.h"
#include "view/sprite_state.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "world/level_graphics.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

enum sheet_kind : std::uint8_t { terrain, trees, hut_floor };

// A run of whole tiles of a sheet that frame k of a file replaces.
struct frame_run {
  const char* file;
  std::uint16_t tiles;
  sheet_kind sheet;
  std::uint16_t first_tile;
};

#if KSN_PALETTE8
constexpr frame_run fort_runs[] = {
    {".\\vgk\\fort\\fortexp1.vgk", 16, terrain, 411}, {".\\vgk\\fort\\fortexp1.vgk", 16, trees, 34},
    {".\\vgk\\fort\\fort1.vgk", 3, terrain, 699},     {".\\vgk\\fort\\fort2.vgk", 12, terrain, 1529},
    {".\\vgk\\fort\\fort3.vgk", 6, terrain, 705},     {".\\vgk\\fort\\fort4.vgk", 2, terrain, 669},
    {".\\vgk\\fort\\fort5.vgk", 2, terrain, 674},     {".\\vgk\\fort\\fort6.vgk", 2, terrain, 679},
    {".\\vgk\\fort\\fort7.vgk", 3, terrain, 671},     {".\\vgk\\fort\\fort8.vgk", 3, terrain, 676},
    {".\\vgk\\fort\\fort9.vgk", 3, terrain, 681},     {".\\vgk\\fort\\fort10.vgk", 3, terrain, 684},
    {".\\vgk\\fort\\fort11.vgk", 3, terrain, 689},    {".\\vgk\\fort\\fort12.vgk", 3, terrain, 694},
    {".\\vgk\\fort\\fort13.vgk", 2, terrain, 687},    {".\\vgk\\fort\\fort14.vgk", 2, terrain, 692},
    {".\\vgk\\fort\\fort15.vgk", 2, terrain, 697},    {".\\vgk\\fort\\fort16.vgk", 12, terrain, 711}};
constexpr frame_run burning_hut_runs[] = {{".\\vgk\\hutexp2.vgk", 30, hut_floor, 84},
                                          {".\\vgk\\hutexp2.vgk", 30, terrain, 511},
                                          {".\\vgk\\expchim.vgk", 2, terrain, 997}};
constexpr frame_run hut_runs[] = {{".\\vgk\\hutexp.vgk", 49, hut_floor, 34}, {".\\vgk\\hutexp.vgk", 49, terrain, 461}};
constexpr const char* floor_sheet_file = ".\\vgk\\hut.vgk";
constexpr std::uint32_t floor_sheet_bytes = 126875;
constexpr const char* terrain_sheet_file = ".\\tiles\\tiles2.vgk";
constexpr std::uint32_t terrain_sheet_bytes = 1015625;
constexpr int hut_last_frame = 18;  // one frame more in this program's sheets
#else
constexpr frame_run fort_runs[] = {{".\\16bitvgk\\fort\\fortexp1.vgk", 16, terrain, 411},
                                   {".\\16bitvgk\\fort\\fortexp1.vgk", 16, trees, 34},
                                   {".\\16bitvgk\\fort\\bottom.vgk", 15, terrain, 689},
                                   {".\\16bitvgk\\fort\\top.vgk", 15, terrain, 669},
                                   {".\\16bitvgk\\fort\\right.vgk", 9, terrain, 711},
                                   {".\\16bitvgk\\fort\\left2.vgk", 12, terrain, 1529},
                                   {".\\16bitvgk\\fort\\left1.vgk", 6, terrain, 699}};
constexpr frame_run burning_hut_runs[] = {{".\\16bitvgk\\hutexp2.vgk", 30, hut_floor, 84},
                                          {".\\16bitvgk\\hutexp2.vgk", 30, terrain, 511},
                                          {".\\16bitvgk\\hutchim.vgk", 2, terrain, 997}};
constexpr frame_run hut_runs[] = {{".\\16bitvgk\\hutexp.vgk", 49, hut_floor, 34},
                                  {".\\16bitvgk\\hutexp.vgk", 49, terrain, 461}};
constexpr const char* floor_sheet_file = ".\\16bitvgk\\hutfloor.vgk";
constexpr std::uint32_t floor_sheet_bytes = 253750;
constexpr const char* terrain_sheet_file = ".\\tiles\\grass.vgk";
constexpr std::uint32_t terrain_sheet_bytes = 2031250;
constexpr int hut_last_frame = 17;
#endif

// The fort of level 22, and the powder of its fuse.
constexpr int fort_x0 = 37, fort_y0 = 33, fort_x1 = 53, fort_y1 = 49;
constexpr int fuse_powder = 41;
// The hut floor sheet's tiles that the burnt region is drawn with.
constexpr int floor_sheet_tiles = 203;

std::vector<std::uint8_t>& sheet(sheet_kind k) {
  switch (k) {
    case trees: return foreground_tiles;
    case hut_floor: return interior_tiles;
    default: return ground_tiles;
  }
}

// Frame k of each run's file into its tiles; a run that would not fit its
// sheet, or a frame that cannot be read, leaves the sheet as it is.
template <std::size_t N>
void load_frames(const frame_run (&runs)[N], int k) {
  if (k < 0) return;
  std::vector<std::uint8_t> frame;
  for (const frame_run& r : runs) {
    const std::size_t bytes = std::size_t(r.tiles) * tile_frame_bytes;
    std::vector<std::uint8_t>& s = sheet(r.sheet);
    const std::size_t at = std::size_t(r.first_tile) * tile_frame_bytes;
    if (at + bytes > s.size()) continue;
    frame.assign(bytes, 0);
    if (read_data_record(r.file, frame.data(), std::uint32_t(bytes), std::uint32_t(k)) != 1) continue;
    std::copy(frame.begin(), frame.end(), s.begin() + std::ptrdiff_t(at));
  }
}

// The hut floor and terrain sheets as the level loaded them.
void restore_sheets() {
  if (interior_tiles.size() >= floor_sheet_bytes)
    read_data_file(floor_sheet_file, interior_tiles.data(), floor_sheet_bytes);
  if (ground_tiles.size() >= terrain_sheet_bytes)
    read_data_file(terrain_sheet_file, ground_tiles.data(), terrain_sheet_bytes);
}

bool ending() { return mission_end_code != 0; }

void kill(int slot) {
  unit_record& u = unit_table[std::size_t(slot)];
  u.health = 0;
  damage_unit(slot, no_attacker);
}

// The unit standing on a cell, -1 none (an occupancy byte that names no
// unit of the table is nobody).
int occupant(std::int64_t cell) {
  const int o = occupancy_plane[cell];
  if (o == 0 || o > std::clamp(unit_count, 0, unit_slots)) return -1;
  return o - 1;
}

void kill_on(std::int64_t cell) {
  const int s = occupant(cell);
  if (s >= 0 && unit_table[std::size_t(s)].status != 3) kill(s);
}

// The view's cells: f(cell, column, row) for each cell of the map in view.
template <class F>
void each_view_cell(F f) {
  for (int row = 0; row < view_rows; ++row)
    for (int col = 0; col < view_cols; ++col) {
      const std::int64_t c = std::int64_t(scroll_y + row) * map_width + scroll_x + col;
      if (scroll_x + col < 0 || scroll_x + col >= map_width || !cell_in_map(c)) continue;
      f(c, col, row);
    }
}

// Kills in the charge region within the view; true when the region is in
// view and no mission end is requested. Without a charge region: false.
bool kill_region_in_view() {
  if (demolition_building == 0 || map_width <= 0) return false;
  bool seen = false;
  each_view_cell([&](std::int64_t c, int, int) {
    if (region_plane[c] != demolition_building) return;
    seen = true;
    kill_on(c);
  });
  return seen && !ending();
}

void kill_region_everywhere() {
  if (demolition_building == 0) return;
  const std::int64_t n = std::min(map_cell_count, plane_cell_capacity);
  for (std::int64_t c = 0; c < n; ++c)
    if (region_plane[c] == demolition_building) kill_on(c);
}

// The burnt region: hut floor, fog, impassable.
void draw_region() {
  if (demolition_building == 0) return;
  const bool present = view_zoom_in_use() == 25;
  each_view_cell([&](std::int64_t c, int col, int row) {
    if (region_plane[c] != demolition_building) return;
    const int tile = int(tile_plane[c]) - 427;
    if (tile >= 0 && tile < floor_sheet_tiles) {
      set_sprite_box(col * 25, row * 25, 25, 25);
      sprite_frame = tile;
      blit_ground_tile({interior_tiles.data(), interior_tiles.size()});
    }
    const int fog = visibility_plane[c] >= 71 ? visibility_plane[c] - 71 : visibility_plane[c];
    if (fog != 70) draw_fog_frame(c, col, row);
    // Kept in the save buffer, which the renderer restores under units.
    copy_rect_to_save(surface_main_view, col * 25, row * 25, 25, 25, col * 25, row * 25);
    height_plane[c] = std::int8_t(-10);
    if (present) present_rect(100, col * 25, row * 25, 25, 25);
  });
}

bool fort_in_view() {
  return fort_x0 < scroll_x + view_cols && fort_x1 >= scroll_x && fort_y0 < scroll_y + view_rows &&
         fort_y1 >= scroll_y;
}

void speak_warning() { speak_line(20118, 20119); }

bool demolition_powder_at(std::int64_t c) {
  return item_plane[c] == fuse_powder || item_plane[c] == fuse_powder + 128;
}

// The fuse that led the fire to the fort: its powder lying on the ground
// (item 41, or 41 + 128 laid with the level), cell to cell from the fort's
// palisade, has burnt away with it. Powder that lies apart from that trail
// (a player's own, dropped elsewhere) stays where it lies.
void burn_fuse() {
  const std::int64_t n = std::min(map_cell_count, plane_cell_capacity);
  if (map_width <= 0 || n <= 0) return;
  std::vector<std::uint8_t> reached(std::size_t(n), 0);
  std::vector<std::int64_t> trail;
  const auto reach = [&](std::int64_t x, std::int64_t y) {
    if (x < 0 || x >= map_width || y < 0) return;
    const std::int64_t c = y * map_width + x;
    if (c >= n || reached[std::size_t(c)] != 0 || !demolition_powder_at(c)) return;
    reached[std::size_t(c)] = 1;
    trail.push_back(c);
  };
  // The fort and the ring of cells round it, then each cell's neighbours.
  for (int y = fort_y0 - 1; y <= fort_y1 + 1; ++y)
    for (int x = fort_x0 - 1; x <= fort_x1 + 1; ++x) reach(x, y);
  for (std::size_t i = 0; i < trail.size(); ++i) {
    const std::int64_t x = trail[i] % map_width, y = trail[i] / map_width;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) reach(x + dx, y + dy);
  }
  for (const std::int64_t c : trail) {
    item_plane[c] = 0;
    redraw_item_cell(std::int32_t(c), -1);
  }
}

void run_fort() {
  const int n = demolition_countdown;
  if (n < 14) {
    if (fort_in_view()) {
      load_frames(fort_runs, 14 - n);
      redraw_game_view(1);
    }
    if (ending()) return;
  }
  if (n == 14) {
    play_fx("FX_EXPL2.WAV");
    burn_fuse();
    const int people = std::clamp(people_count, 0, unit_slots);
    for (int s = 0; s < people; ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (u.status != 0 || map_width <= 0) continue;
      const int x = u.cell % map_width, y = u.cell / map_width;
      if (u.cell >= 0 && x >= fort_x0 && x <= fort_x1 && y >= fort_y0 && y <= fort_y1) kill(s);
    }
  }
  if (n == 199) speak_warning();
}

void run_burning_hut() {
  const int n = demolition_countdown;
  if (n < 18 && kill_region_in_view()) {
    load_frames(burning_hut_runs, 17 - n);
    draw_region();
    restore_sheets();
  }
  if (n == 0) {
    kill_region_everywhere();
    demolition_countdown = 4;
  }
  if (n == 18) play_fx("FX_EXPL2.WAV");
  if (n == 199) speak_warning();
}

void run_hut() {
  const int n = demolition_countdown;
  if (n < 18 && kill_region_in_view()) {
    load_frames(hut_runs, hut_last_frame - n);
    draw_region();
    if (tutorial_mode == 0) restore_sheets();
  }
  if (n == 0) {
    kill_region_everywhere();
    if (level_number == 0 || level_number == 4 || level_number == 9) {
      if (tutorial_mode != 0 && tutorial_step == 10) tutorial_step_done = 1;
      demolition_countdown = 5;
    } else {
      mission_end_code = 1;
      end_mission(0);
      demolition_countdown = 18;
    }
  }
  if (n == 18) play_fx("FX_EXPL2.WAV");
  if (n == 199 && level_number != 4) speak_warning();
}

}  // namespace

void arm_level_demolition() {
  note_call("arm_level_demolition");
  if (demolition_countdown <= 200) return;
  demolition_countdown = 200;
  if (level_number == 4 || level_number == 22 || level_number == 24) level_event_code = 54;
}

void run_demolition_event() {
  note_call("run_demolition_event");
  if (ending() || game_paused != 0 || underground != 0 || demolition_countdown >= 201) return;
  demolition_countdown = std::uint8_t(demolition_countdown - 1);
  if (level_number == 22) run_fort();
  else if (level_number == 24) run_burning_hut();
  else run_hut();
}
