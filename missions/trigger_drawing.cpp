// The moving objects of trigger cells as the renderer draws them: each call
// of draw_trigger_object advances the object one frame and carries out what
// happens while it is shown (the mantrap's and the quicksand's kills, the
// creatures' bites, the oil spill, the risings); redraw_trigger_object only
// draws. The renderer's sprite box stands on the trigger's cell in the view.
#include <algorithm>

#include "app/data_files.h"
#include "combat/damage.h"
#include "gfx/surfaces.h"
#include "missions/trigger_objects.h"
#include "missions/trigger_steps.h"
#include "movement/unit_cells.h"
#include "sound/sound_effects.h"
#include "view/map_blitters.h"
#include "view/scroll_position.h"
#include "view/sprite_state.h"
#include "view/unit_drawing.h"
#include "view/view_geometry.h"
#include "view/view_random.h"
#include "world/characters.h"
#include "world/level_graphics.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int risen_monster_slot = 99;
// The whirl has one frame more in the 256-colour program's sheet.
#if KSN_PALETTE8
constexpr int whirl_last_frame = 6;
#else
constexpr int whirl_last_frame = 5;
#endif

// The cell being drawn and its place in the view.
struct drawn_cell {
  std::int64_t cell = -1;
  std::int32_t x = 0, y = 0;    // map column and row
  std::int32_t px = 0, py = 0;  // view pixels of its top-left corner
};

bool current_cell(drawn_cell& d) {
  if (map_width <= 0) return false;
  d.px = sprite_x;
  d.py = sprite_y;
  d.x = scroll_x + sprite_x / 25;
  d.y = scroll_y + sprite_y / 25;
  d.cell = std::int64_t(d.y) * map_width + d.x;
  return cell_in_map(d.cell);
}

sprite_strip strip(const std::vector<std::uint8_t>& v) { return {v.data(), v.size()}; }
map_trigger& entry(int t) { return map_triggers[std::size_t(t)]; }

// A present unit (status 0) in a table slot.
unit_record* present(int slot) {
  if (slot < 0 || slot >= unit_slots) return nullptr;
  unit_record& u = unit_table[std::size_t(slot)];
  return u.status == 0 ? &u : nullptr;
}

void frame25(sprite_strip sheet, int frame, int px, int py) {
  target_back_buffer();
  set_sprite_box(px, py, 25, 25);
  sprite_clip_left = sprite_clip_top = 0;
  sprite_frame = frame;
  blit_tile(sheet);
}

// The ground tile of the cell under an object, into the back and the save buffer.
void ground_under(const drawn_cell& d) {
  target_back_buffer();
  set_sprite_box(d.px, d.py, 25, 25);
  sprite_clip_left = sprite_clip_top = 0;
  sprite_frame = tile_plane[d.cell];
  blit_ground_tile(strip(ground_tiles));
}

void keep_drawn(int px, int py, int w, int h);

// A 25 x 25 object frame over the cell's ground, kept in the static layer.
void object_on_ground(const std::vector<std::uint8_t>& sheet, int frame, const drawn_cell& d) {
  ground_under(d);
  frame25(strip(sheet), frame, d.px, d.py);
  keep_drawn(d.px, d.py, 25, 25);
}

// The box drawn becomes part of the static layer (units drawn in it come
// after, so that they stay out of it); the cells under it are marked for
// the next frame's redraw.
void keep_drawn(int px, int py, int w, int h) {
  const int x0 = std::max(px, 0), y0 = std::max(py, 0);
  const int x1 = std::min(px + w, view_width), y1 = std::min(py + h, view_height);
  if (x1 <= x0 || y1 <= y0) return;
  copy_rect_to_save(surface_main_view, x0, y0, x1 - x0, y1 - y0, x0, y0);
  if (!visibility_plane || map_width <= 0) return;
  for (int cy = y0 / 25; cy * 25 < y1; ++cy)
    for (int cx = x0 / 25; cx * 25 < x1; ++cx) {
      const std::int64_t c = std::int64_t(scroll_y + cy) * map_width + scroll_x + cx;
      if (scroll_x + cx >= map_width || !cell_in_map(c)) continue;
      if (visibility_plane[c] != 0 && visibility_plane[c] < 71)
        visibility_plane[c] = std::uint8_t(visibility_plane[c] + 71);
    }
}

// The unit's frame (8 unless the object gives its own) sunk `sink_depth`
// pixels into the ground.
void draw_sunk(int unit, int frame = 8) {
  unit_record* u = present(unit);
  if (!u || u->sink_depth >= 25) return;
  const int depth = u->sink_depth;
  if (!place_unit_sprite(unit, depth / 2)) return;
  sprite_frame = frame;
  sprite_height = 25 - depth;
  target_back_buffer();
  if (clip_sprite_to_view()) draw_unit_body(unit);
}

// The unit's frame 8, upright or head down.
void draw_hanging(int unit) {
  unit_record* u = present(unit);
  if (!u || !place_unit_sprite(unit, 0)) return;
  sprite_frame = 8;
  target_back_buffer();
  if (!clip_sprite_to_view()) return;
  if (u->sink_depth < 10) draw_unit_body(unit);
  else draw_unit_body_rotated(unit);
}

// A 75 x 75 frame whose top-left cell is (cx, cy) of the view, cut at the
// view's edges.
void frame75(sprite_strip sheet, int frame, int px, int py) {
  target_back_buffer();
  set_sprite_box(px, py, 75, 75);
  sprite_frame = frame;
  if (clip_sprite_to_view()) blit_sprite75(sheet);
}

// The squid's and the spider's sheets: idle and attacking, read again at each
// change of stance.
struct creature {
  const char* idle_file;
  int idle_frames;
  int idle_last;
  const char* attack_file;
  int attack_frames;
  int attack_last;
  bool roars;
};
constexpr creature squid{".\\vgk\\squid.vgk", 9, 17, ".\\vgk\\squidkil.vgk", 26, 51, true};
constexpr creature spider{".\\vgk\\spider.vgk", 17, 33, ".\\vgk\\spidkill.vgk", 12, 23, false};

// What a drawn trap does to a unit: in a network game only on the machine
// that decides the unit's wounds; the others follow its message.
void trigger_drawing_kill(int unit) {
  if (decides_wound_here(unit)) kill_unit(unit);
}
void trigger_drawing_wound(int unit, int amount) {
  if (decides_wound_here(unit)) wound_unit(unit, amount);
}

void load_creature_sheet(const char* file, int frames) {
  const std::uint32_t bytes = std::uint32_t(frames) * 5625;
  if (pit_sprites.size() < bytes) pit_sprites.resize(bytes);
  read_data_file(file, pit_sprites.data(), bytes);
  creature_sheet_frames = std::uint8_t(frames);
}

void animate_creature(map_trigger& e, const creature& c, const drawn_cell& d) {
  const int victim = occupancy_plane ? occupancy_plane[d.cell] - 1 : -1;
  if (victim < 0) {
    if (creature_sheet_frames == c.attack_frames) {
      load_creature_sheet(c.idle_file, c.idle_frames);
      e.counter = -1;
    }
    e.counter = std::int8_t(e.counter + 1 > c.idle_last ? 0 : e.counter + 1);
    return;
  }
  if (creature_sheet_frames != c.attack_frames) {
    load_creature_sheet(c.attack_file, c.attack_frames);
    e.counter = -1;
    if (c.roars) play_fx("FX_ROAR8.WAV");
  }
  e.counter = std::int8_t(e.counter + 1);
  if (e.counter > c.attack_last) {
    trigger_drawing_kill(victim);
    e.counter = 0;
    if (c.roars) play_fx("FX_ROAR8.WAV");
  }
}

// Up to three burning spills two rows above a tipped barrel, once.
void spill_oil(int barrel, const drawn_cell& d) {
  int made = 0;
  for (int t = barrel; t < trigger_slots && made < 3; ++t) {
    map_trigger& e = entry(t);
    if (e.type == 32) return;
    if (e.type != 0) continue;
    const std::int64_t x = d.x - 1 + made, y = d.y - 2;
    const std::int64_t cell = y * map_width + x;
    ++made;
    e = map_trigger{32, std::int8_t(4 + made), no_occupant, 0, std::int32_t(cell)};
    if (x >= 0 && x < map_width && y >= 0 && cell_in_map(cell)) trigger_plane[cell] = std::uint8_t(t + 1);
  }
}

// The soldier of a hiding hole comes up a pixel a frame.
void raise_hidden(map_trigger& e, const drawn_cell& d) {
  const int slot = occupant_slot(e);
  unit_record* u = present(slot);
  if (!u) return;
  if (u->sink_depth > 0) u->sink_depth = std::uint8_t(u->sink_depth - 1);
  draw_sunk(slot);
  if (u->sink_depth == 0) clear_trigger_cell(d.cell);
}

void raise_monster(map_trigger& e, const drawn_cell& d) {
  e.counter = std::int8_t(e.counter + 2);
  if (e.counter <= 27) return;
  e.counter = std::int8_t(e.counter - 2);
  e.aux = 2;
  if (d.y < 1) return;
  init_character(risen_monster_slot, 1, 1);
  place_unit(risen_monster_slot, d.x, d.y - 1, 0);
  unit_record& m = unit_table[risen_monster_slot];
  m.side = 1;
  m.action_timer = 0;
  m.needs_update = 1;
  update_unit_cells(risen_monster_slot);
}

void draw_monster_pose(const map_trigger& e, const drawn_cell& d) {
  const int frame = (e.counter / 4) * 2;
  frame25(strip(level_effect_sprites), frame, d.px, d.py - 25);
  frame25(strip(level_effect_sprites), frame + 1, d.px + 25, d.py - 25);
}

}  // namespace

namespace {

// The sand frame, keyed; the high-colour program's sand is a 16-bit sheet
// drawn into the back and the save buffer at once.
void draw_sand(int frame, const drawn_cell& d) {
  target_back_buffer();
  set_sprite_box(d.px, d.py, 25, 25);
  sprite_clip_left = sprite_clip_top = 0;
  sprite_frame = frame;
#if KSN_PALETTE8
  blit_tile(strip(sand_sprites));
#else
  blit_tile16_keyed(strip(sand_sprites));
#endif
}

// Whether a unit stands on the snake's own cell, the one after its drawing
// entry's: in the next row when the snake is at a row's left edge.
bool snake_cell_taken(const drawn_cell& d) {
  return occupancy_plane && cell_in_map(d.cell + 1) && occupancy_plane[d.cell + 1] != 0;
}

bool draw_quicksand(int t, const drawn_cell& d) {
  map_trigger& e = entry(t);
  restore_rect(surface_main_view, d.px, d.py, 25, 25, 0);
  draw_sand(e.counter, d);
  keep_drawn(d.px, d.py, 25, 25);
  const int slot = occupant_slot(e);
  if (unit_record* u = present(slot)) {
    draw_sunk(slot);
    if (u->sink_depth > 24) {
      trigger_drawing_kill(slot);
      set_occupant(e, -1);
      e.counter = 0;
    }
  }
  e.counter = std::int8_t(e.counter + 1 > 18 ? 0 : e.counter + 1);
  return true;
}

bool draw_mantrap(int t, const drawn_cell& d) {
  map_trigger& e = entry(t);
  if (e.counter <= 0) return false;
  object_on_ground(man_trap_sprites, (e.counter - 1) / 3, d);
  const int slot = occupant_slot(e);
  if (unit_record* u = present(slot); u && u->cell == e.cell) {
    u->sink_depth = 0;
    trigger_drawing_kill(slot);
  }
  return true;
}

bool draw_pit(int t, const drawn_cell& d) {
  map_trigger& e = entry(t);
  if (e.counter <= 0) return false;
  // Cut at the view's edges: a pit at the top left is put back in part.
  const int x0 = std::max(d.px - 25, 0), y0 = std::max(d.py - 25, 0);
  const int x1 = std::min(d.px + 50, view_width), y1 = std::min(d.py + 50, view_height);
  if (x1 > x0 && y1 > y0) restore_rect(surface_main_view, x0, y0, x1 - x0, y1 - y0, 0);
  frame75(strip(pit_sprites), (e.counter - 1) / 3, d.px - 25, d.py - 25);
  keep_drawn(d.px - 25, d.py - 25, 75, 75);
  const int slot = occupant_slot(e);
  if (unit_record* u = present(slot); u && u->sink_depth != 2) {
    target_back_buffer();
    set_sprite_box(d.px, d.py + e.counter, 25, 25);
    sprite_frame = 0;
    if (clip_sprite_to_view()) draw_unit_body(slot);
  }
  return true;
}

bool draw_snare(int t, const drawn_cell& d) {
  const map_trigger& e = entry(t);
  if (e.counter <= 0) return false;
  object_on_ground(rope_sprites, e.counter / 2, d);
  draw_hanging(occupant_slot(e));
  return true;
}

bool draw_fish(int t, const drawn_cell& d) {
  map_trigger& e = entry(t);
  e.counter = std::int8_t(e.counter + 1 > 4 ? 0 : e.counter + 1);
  object_on_ground(level_effect_sprites, e.counter, d);
  if (view_random_below(20) == 5) play_fx("FX_WATR1.WAV");
  return false;
}

bool draw_bog(int t, const drawn_cell& d) {
  const map_trigger& e = entry(t);
  if (e.counter <= 0) return false;
  restore_rect(surface_main_view, d.px, d.py, 25, 25, 0);
  keep_drawn(d.px, d.py, 25, 25);
  draw_sunk(occupant_slot(e));
  return true;
}

bool draw_lake_monster(int t, const drawn_cell& d) {
  map_trigger& e = entry(t);
  const int victim = occupancy_plane ? occupancy_plane[d.cell] - 1 : -1;
  if (victim < 0) return false;
  e.counter = std::int8_t(e.counter + 1);
  if (e.counter > 16) {
    play_fx("FX_ROAR7.WAV");
    trigger_drawing_wound(victim, 50);
    e.counter = 0;
  }
  ground_under(d);
  frame25(strip(level_effect_sprites), e.counter, d.px + 25, d.py);
  keep_drawn(d.px, d.py, 50, 25);
  return true;
}

// The barrel (frames 1 to 4) and the burning spill (5 to 7) share a sheet.
bool draw_oil(int t, const drawn_cell& d) {
  const map_trigger& e = entry(t);
  if (e.counter <= 0) return false;
  object_on_ground(oil_sprites, e.counter, d);
  if (e.type == 29 && e.counter > 3) spill_oil(t, d);
  return false;
}

bool draw_whirl(int t, const drawn_cell& d) {
  map_trigger& e = entry(t);
  e.counter = std::int8_t(e.counter + 1 > whirl_last_frame ? 0 : e.counter + 1);
  object_on_ground(water_pool_sprites, e.counter, d);
  draw_sunk(occupant_slot(e), e.counter);  // the victim turns with the whirl
  if (view_random_below(20) == 5) play_fx("FX_WATR2.WAV");
  return true;
}


// The ground of every cell of the view a 75 x 75 frame from (dx, dy) of the
// trigger's cell covers: what stood on those cells when it was drawn stays
// out of the static layer the frame is kept in.
void ground_under_frame75(const drawn_cell& d, int dx, int dy) {
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      drawn_cell g;
      g.x = d.x + dx + col;
      g.y = d.y + dy + row;
      g.px = d.px + (dx + col) * 25;
      g.py = d.py + (dy + row) * 25;
      g.cell = std::int64_t(g.y) * map_width + g.x;
      const bool in_view = g.px >= 0 && g.py >= 0 && g.px + 25 <= view_width && g.py + 25 <= view_height;
      if (in_view && g.x >= 0 && g.x < map_width && cell_in_map(g.cell)) ground_under(g);
    }
}

bool draw_creature(int t, const drawn_cell& d, const creature& c, int dx, int dy, bool animate) {
  map_trigger& e = entry(t);
  if (animate) animate_creature(e, c, d);
  ground_under_frame75(d, dx, dy);
  const int px = d.px + dx * 25, py = d.py + dy * 25;
  frame75(strip(pit_sprites), std::max(0, int(e.counter)) / 2, px, py);
  keep_drawn(px, py, 75, 75);
  return animate;
}

bool draw_snake(int t, const drawn_cell& d) {
  map_trigger& e = entry(t);
  if (!snake_cell_taken(d)) e.counter = 0;
  else e.counter = std::int8_t(e.counter + 1 > 9 ? 0 : e.counter + 1);
  if (d.px / 25 < view_cols - 1) object_on_ground(snake_sprites, e.counter, d);  // none in the rightmost column
  return true;
}

}  // namespace

int draw_trigger_object(int trigger) {
  drawn_cell d;
  if (!trigger_entry(trigger) || !current_cell(d)) return 0;
  const sprite_box box = save_sprite_box();
  map_trigger& e = entry(trigger);
  bool present_cell = false;
  switch (e.type) {
    case 1: present_cell = draw_quicksand(trigger, d); break;
    case 2: present_cell = draw_mantrap(trigger, d); break;
    case 4: present_cell = draw_pit(trigger, d); break;
    case 5: present_cell = draw_snare(trigger, d); break;
    case 14: present_cell = draw_fish(trigger, d); break;
    case 17: present_cell = draw_bog(trigger, d); break;
    case 23: present_cell = draw_lake_monster(trigger, d); break;
    case 29: present_cell = draw_oil(trigger, d); break;
    case 30:
      if (e.counter > 0) {
        raise_hidden(e, d);
        present_cell = true;
      }
      break;
    case 31: present_cell = draw_whirl(trigger, d); break;
    case 32: present_cell = draw_oil(trigger, d); break;
    case 36: present_cell = draw_creature(trigger, d, squid, 0, -1, true); break;
    case 38: present_cell = draw_creature(trigger, d, spider, -1, -2, true); break;
    case 41:
      if (e.aux == 1) {
        raise_monster(e, d);
        draw_monster_pose(e, d);
        keep_drawn(d.px, d.py - 25, 50, 25);
        present_cell = true;
      }
      break;
    case 43: present_cell = draw_snake(trigger, d); break;
    default: break;
  }
  restore_sprite_box(box);
  return present_cell ? 1 : 0;
}

int redraw_trigger_object(int trigger) {
  drawn_cell d;
  if (!trigger_entry(trigger) || !current_cell(d)) return 0;
  map_trigger& e = entry(trigger);
  bool drawn = true;
  // The box the caller copies: the cell, or the object's larger box.
  int bx = d.px, by = d.py, bw = 25, bh = 25;
  switch (e.type) {
    case 1: draw_sand(std::max(0, int(e.counter)), d); break;
    case 2: frame25(strip(man_trap_sprites), std::max(0, e.counter - 1) / 3, d.px, d.py); break;
    case 4:
      if (e.counter > 0) {
        frame75(strip(pit_sprites), (e.counter - 1) / 3, d.px - 25, d.py - 25);
        bx = d.px - 25, by = d.py - 25, bw = bh = 75;
      } else {
        drawn = false;
      }
      break;
    case 5:
      if (e.counter > 0) frame25(strip(rope_sprites), e.counter / 2, d.px, d.py);
      else drawn = false;
      break;
    case 14: frame25(strip(level_effect_sprites), std::max(0, int(e.counter)), d.px, d.py); break;
    case 31: frame25(strip(water_pool_sprites), std::max(0, int(e.counter)), d.px, d.py); break;
    case 29:
      if (e.counter > 0) {
        frame25(strip(oil_sprites), e.counter, d.px, d.py);
        if (e.counter > 3) spill_oil(trigger, d);
      } else {
        drawn = false;
      }
      break;
    case 41:
      if (e.aux == 1) raise_monster(e, d);
      if (e.aux != 0) {
        draw_monster_pose(e, d);
        by = d.py - 25, bw = 50;
      } else {
        drawn = false;
      }
      break;
    case 17: drawn = draw_bog(trigger, d); break;
    case 32: drawn = entry(trigger).counter > 0 && (draw_oil(trigger, d), true); break;
    case 30:
      if (unit_record* u = present(occupant_slot(e)); u && e.counter > 0) draw_sunk(occupant_slot(e));
      else drawn = false;
      break;
    case 23:
      if (occupancy_plane && occupancy_plane[d.cell] != 0) {
        ground_under(d);
        frame25(strip(level_effect_sprites), std::max(0, int(e.counter)), d.px + 25, d.py);
        keep_drawn(d.px, d.py, 50, 25);
        bw = 50;
      } else {
        drawn = false;
      }
      break;
    case 36: drawn = draw_creature(trigger, d, squid, 0, -1, false); break;
    case 38: drawn = draw_creature(trigger, d, spider, -1, -2, false); break;
    case 43:
      if (!snake_cell_taken(d)) e.counter = 0;
      if (d.px / 25 < view_cols - 1) object_on_ground(snake_sprites, std::max(0, int(e.counter)), d);
      break;
    default: drawn = false; break;
  }
  const int x0 = std::max(bx, 0), y0 = std::max(by, 0);
  set_sprite_box(x0, y0, std::max(0, std::min(bx + bw, view_width) - x0),
                 std::max(0, std::min(by + bh, view_height) - y0));
  sprite_clip_left = sprite_clip_top = 0;
  return drawn ? 1 : 0;
}
