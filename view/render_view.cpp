// One frame of the view, in the order of its passes: put back what changed,
// draw what moves, present the marked cells, advance the burning ground.
#include "app/call_log.h"
#include "app/floating_windows.h"
#include "combat/cannons.h"
#include "combat/companions.h"
#include "combat/damage.h"
#include "combat/npc_animation.h"
#include "combat/projectiles.h"
#include "combat/sight_fog.h"
#include "combat/smoke_puffs.h"
#include "gfx/surfaces.h"
#include "missions/map_triggers.h"
#include "missions/trigger_objects.h"
#include "movement/boats.h"
#include "movement/unit_side_record.h"
#include "net/network.h"
#include "sound/sound_effects.h"
#include "ui/game_screen.h"
#include "ui/mission_end.h"
#include "view/ground_objects.h"
#include "view/map_blitters.h"
#include "view/map_panel_refresh.h"
#include "view/night_lighting_hooks.h"
#include "view/overlay_animation.h"
#include "view/terrain_animation.h"
#include "view/unit_drawing.h"
#include "view/unit_overlays.h"
#include "view/unit_sprite_sets.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "view/view_state.h"
#include "world/cave_animation.h"
#include "world/game_options.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// Clamps a negative or too large count, so that the loops over it stay inside the unit table.
int units_in_play() { return unit_count < 0 ? 0 : unit_count > unit_slots ? unit_slots : unit_count; }
int people_in_play() { return people_count < 0 ? 0 : people_count > unit_slots ? unit_slots : people_count; }

// The redraw mark is an amount added to the fog level in the same byte. unmark takes it off and
// leaves an unmarked cell alone, so the level itself survives.
bool marked(std::int64_t cell) { return visibility_plane[cell] >= redraw_mark; }
void unmark(std::int64_t cell) {
  if (marked(cell)) visibility_plane[cell] = std::uint8_t(visibility_plane[cell] - redraw_mark);
}

// The save buffer is laid out like the view, so source and target are the same square.
void restore_cell(int col, int row) {
  copy_rect_from_save(surface_main_view, col * 25, row * 25, 25, 25, col * 25, row * 25);
}

// The fog frame of a cell: its fog level, with frame 2 for level 1 where
// the view column plus row is even (a checkerboard).
void draw_fog(std::int64_t cell, int col, int row) {
  // The level is used as the frame number as it stands, so the mark must be off before this call.
  int frame = visibility_plane[cell];
  if (frame == 1 && (col + row) % 2 == 0) frame = 2;
  set_sprite_box(col * 25, row * 25, 25, 25);
  sprite_frame = frame;
  blit_fog_tile();
}

// A unit without a boat has boat_plus_one 0, which gives -1 and fails the range test. The first
// crew entry is the owner; others aboard get false.
bool boat_owned_by(const unit_record& u, int unit) {
  const int boat = u.boat_plus_one - 1;
  if (boat < 0 || boat >= boat_slots) return false;
  return boat_records[std::size_t(boat)].crew[0] == unit;
}

// Step c of the in-sight pass: a cell's terrain animation, at most one drawer.
void animate_cell(std::int32_t cell) {
  const int t = tile_plane[cell];
  // True when the cell to the left has a trigger of type 23 and is occupied; the water tile here
  // is then not drawn. In the map's first column cell - 1 would belong to the row above.
  auto monster_left = [&]() {
    if (cell % map_width == 0) return false;
    const map_trigger* tr = trigger_at_cell(cell - 1);
    return tr != nullptr && tr->type == 23 && occupancy_plane[cell - 1] != 0;
  };
  if (!underground) {
    if (t >= 763 && t <= 796) draw_fire_tile(cell);
    else if (t == 997) draw_cycling_tile(cell);
    else if (is_animated_tile(cell)) draw_animated_tile(cell);
    else if (t >= 797 && t <= (tile_sets_8bit ? 834 : 831)) {
      if (!monster_left()) draw_water_tile(cell);
    } else if (tile_sets_8bit && t >= 1082 && t <= 1148) {
      draw_water_edge_tile(cell);
    }
    return;
  }
  // With the 8-bit tile sets codes 473 to 659 are left still, so the bands 473 to 522 and 523 to
  // 659 below apply to the high-colour sets alone.
  if (tile_sets_8bit && t >= 473 && t <= 659) return;
  if (t >= 523 && t <= 659) draw_water_edge_tile(cell);
  else if (t >= 692 && t <= 705) draw_animated_tile_d(cell);
  else if (t >= 1054 && t <= 1113) draw_animated_tile_c(cell);
  else if (t >= 1114 && t <= 1148) draw_animated_tile_b(cell);
  else if (t >= 473 && t <= 522) {
    if (level_number != 13 && level_number != 32 && !monster_left()) draw_animated_tile_a(cell);
  }
}

// In-sight cells: cannons, trigger objects, animated terrain, and the cells
// that must be put back. False when the mission ended on the way.
bool in_sight_pass() {
  for (int row = 0; row < view_rows; ++row)
    for (int col = 0; col < view_cols; ++col) {
      const std::int64_t cell = view_cell_map(col, row);
      // Cells off the map have no planes to read; cells out of sight are left to dirty_pass.
      if (cell < 0 || sight_owner_plane[cell] == 0) continue;
      draw_cannon_tile(std::int32_t(cell));
      if (trigger_at_cell(std::int32_t(cell)) != nullptr) {
        if (marked(cell)) restore_cell(col, row);
        set_sprite_box(col * 25, row * 25, 25, 25);
        const int drawn = draw_trigger_object(trigger_plane[cell] - 1);
        if (mission_end_code != 0) return false;
        // A drawn object ends the work on its cell: the restore at the end of the loop would wipe
        // it out again. The mark gets it presented.
        if (drawn) {
          mark_cell_for_redraw(cell);
          continue;
        }
      }
      set_sprite_box(col * 25, row * 25, 25, 25);
      if (smoke_enabled) animate_cell(std::int32_t(cell));
      const int overlay = overlay_plane[cell];
      // These cells are put back before any unit is drawn, so that this frame's pictures do not
      // pile up on the last one's.
      if ((overlay >= 1 && overlay <= 253) || item_plane[cell] >= 30000 || marked(cell)) restore_cell(col, row);
    }
  return true;
}

// drawn_marks tells in its two low bits what is to be erased, a clear bit meaning yes. From 3,
// nothing drawn, a body adds 1 and gives 4; erasing it here gives 3 again. A shadow adds 2, so
// shadow and body give 6: this pass makes it 5, the shadow pass 3.
void erase_pass() {
  for (int s = 0; s < units_in_play(); ++s) {
    unit_side_record& side = unit_side_records[std::size_t(s)];
    if ((side.drawn_marks & 1) != 0) continue;
    side.drawn_marks = std::uint8_t(side.drawn_marks - 1);
    unit_record& u = unit_table[std::size_t(s)];
    if (u.side == 53 && u.action == 3 && u.firing_step <= 5) {
      if (is_block_visible(s, 100)) {
        const int w = sprite_x + block_overlap_width > view_width ? view_width - sprite_x : block_overlap_width;
        const int h = sprite_y + block_overlap_height > view_height ? view_height - sprite_y : block_overlap_height;
        copy_rect_from_save(surface_main_view, sprite_x, sprite_y, w, h, sprite_x, sprite_y);
        mark_cells_for_redraw(s);
      }
      continue;
    }
    if (!restore_unit_background(s)) continue;
    // State 3 lasts for one successful erase: the unit's picture is gone now, and state 0 keeps
    // the later passes from drawing it.
    if (u.draw_state == 3) u.draw_state = 0;
    // The drawn position catches up with the real one only after the old picture has been taken
    // away.
    if (network_mode == 0 && u.action == 0) {
      u.drawn_x = u.x;
      u.drawn_y = u.y;
    }
    mark_sprite_cells_dirty(s);
  }
}

// Must follow erase_pass: with shadow and body drawn the count is 6, whose bit 2 is set, and the
// shadow would be passed over until the body's 1 is taken off.
void shadow_erase_pass() {
  for (int s = 0; s < units_in_play(); ++s) {
    unit_side_record& side = unit_side_records[std::size_t(s)];
    if ((side.drawn_marks & 2) != 0) continue;
    side.drawn_marks = std::uint8_t(side.drawn_marks - 2);
    if (restore_shadow_background(s)) mark_sprite_cells_dirty(s);
  }
}

// Draws the units of status 2 before shadows and walkers, so that the living are drawn over them.
void body_pass() {
  for (int s = 0; s < units_in_play(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 2 || u.sink_depth != 0 || u.draw_state == 0 || u.hidden_inside != 0 || u.boat_plus_one != 0 ||
        u.hidden != 0)
      continue;
    if (u.action != 11) u.action = 0;
    sprite_frame = dead_frame(s);
    if (!draw_unit(s)) continue;
    unit_side_records[std::size_t(s)].drawn_marks++;
    if (!underground) {
      const sprite_box box = save_sprite_box();
      draw_foreground_over_unit(s);
      restore_sprite_box(box);
    }
    if (u.draw_state == 2) u.draw_state = 1;
  }
}

// A unit with a sink depth counts only while its skill 10 is active; anyone in a boat or hidden
// inside something does not.
bool shown_on_foot(const unit_record& u) {
  return u.status == 0 && u.draw_state != 0 && u.boat_plus_one == 0 &&
         (u.sink_depth == 0 || u.skill_active[10] != 0) && u.hidden_inside == 0;
}

// All shadows are drawn before unit_pass, so a shadow cannot darken a unit drawn there. The 2
// added here is what shadow_erase_pass takes off.
void shadow_pass() {
  for (int s = 0; s < units_in_play(); ++s) {
    if (!shown_on_foot(unit_table[std::size_t(s)])) continue;
    if (!unit_has_shadow(s) || !draw_unit_shadow(s)) continue;
    unit_side_records[std::size_t(s)].drawn_marks = std::uint8_t(unit_side_records[std::size_t(s)].drawn_marks + 2);
    mark_shadow_cells_dirty(s);
  }
}

// The single-play rule of the selection boxes (and every side but 1).
bool boxed_in_single_play(int s) {
  const unit_record& u = unit_table[std::size_t(s)];
  return u.selected != 0 || u.task == 52 || u.is_object == 1;
}

void selection_pass() {
  // In network play the pass runs even with the option off, since side 1 has its own rule there:
  // its boxes do not depend on being selected, only on the skills tested below.
  if (!selection_box_option && network_mode == 0) return;
  for (int s = 0; s < units_in_play(); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (!shown_on_foot(u)) continue;
    if (u.side == 1 && network_mode == 0) continue;
    if (u.side == 2 && u.selected == 0) continue;
    if (network_mode == 0 || u.side != 1) {
      if (boxed_in_single_play(s)) draw_selection_box(s, 0);
    } else if (u.skill_active[15] != 2 && u.skill_active[14] == 0 && u.skill_active[3] == 0 &&
               (u.skill_active[13] != 1 || u.action != 0)) {
      draw_selection_box(s, 0);
    }
  }
}

// After a unit was drawn: its flags, footsteps, the foreground and its box
// over it, and its cells.
void after_unit_drawn(int s) {
  unit_record& u = unit_table[std::size_t(s)];
  unit_side_records[std::size_t(s)].drawn_marks++;
  if (u.moving != 0 && u.side != 2 && effects_enabled) play_footstep(s);
  if (!underground && u.sprite_code != 22) {
    const sprite_box box = save_sprite_box();
    // The foreground call must stay first in this condition: behind the option test it would be
    // skipped whenever boxes are off. The box is drawn again only where foreground was drawn over
    // the unit.
    if (draw_foreground_over_unit(s) && selection_box_option && u.side != 1 && boxed_in_single_play(s))
      draw_selection_box(s, 0);
    restore_sprite_box(box);
  }
  mark_sprite_cells_dirty(s);
  if (u.draw_state == 2) u.draw_state = 1;
}

// keep_last_frame leaves the stored frame as it was, so the unit shows its previous picture again.
void store_frame(unit_record& u, int frame) {
  if (frame != keep_last_frame) u.last_frame = std::uint8_t(frame);
  sprite_frame = u.last_frame;
}

// Chooses the frame of one unit of the unit pass and draws it; false when
// the unit is not drawn as a walker this frame.
bool unit_pass_unit(int s) {
  unit_record& u = unit_table[std::size_t(s)];
  const unit_side_record& side = unit_side_records[std::size_t(s)];
  // Both flags are shared by all units, so each unit starts with them cleared.
  firing_flag = 0;
  borrowed_shape_flag = 0;
  const int type = u.sprite_code;
  if (type == 54) {
    sprite_frame = 0;
  } else if (type == 53) {
    if (u.action == 3 && u.firing_step < 5) {
      // Five frames for each facing: facing 2 at step 3 is frame 13. The gun at rest has three for
      // each facing, so facing 2 with counter 1 is frame 7.
      sprite_frame = u.facing * 5 + u.firing_step;
      draw_cannon_fire(s);
      return false;
    }
    sprite_frame = u.facing * 3 + u.anim_counter;
  } else if (u.side == 4) {
    sprite_frame = 8;
  } else if (u.skill_active[14] != 0 || u.skill_active[15] == 2) {
    store_frame(u, npc_animation_frame(s));
    borrowed_shape_flag = 1;
  } else if (side.pending_skill == 0) {
    if (u.skill_active[10] > 1) {
      // The swimmer has its own drawer, so the count, the cells and the draw state are seen to
      // here; returning false keeps after_unit_drawn from doing it twice.
      if (draw_swimming_unit(s)) {
        unit_side_records[std::size_t(s)].drawn_marks++;
        mark_sprite_cells_dirty(s);
        if (u.draw_state == 2) u.draw_state = 1;
      }
      return false;
    }
    if (u.sink_depth != 0) return false;
    if (u.side == 2) {
      store_frame(u, npc_animation_frame(s));
    } else if (u.boat_plus_one != 0 && !boat_owned_by(u, s)) {
      if (type == 11) blit_sprite35(indian_canoe_sprites, s, 100);
      if (type == 30) blit_sprite35(vasker_canoe_sprites, s, 100);
      return false;
    } else if (u.order_code < 49) {
      store_frame(u, u.skill_active[8] == 2 ? skill_frame_cycle(s) : unit_animation_frame(s, 0));
    } else {
      u.action = 3;  // the volley orders
      store_frame(u, unit_animation_frame(s, 0));
    }
  } else if (side.pending_skill == 32) {
    // The command runs on the 101st pass when counting from 0; until then, and on that pass too,
    // the unit is not drawn.
    u.anim_counter = std::uint8_t(u.anim_counter + 1);
    if (u.anim_counter > 100) {
      u.anim_counter = 0;
      run_companion_command(s);
    }
    return false;
  } else {
    // The frame is taken before the counter moves, so it cycles through 0 to 4. Counting from 0,
    // the 31st pass runs the command.
    sprite_frame = u.anim_counter % 5;
    u.anim_counter = std::uint8_t(u.anim_counter + 1);
    if (u.anim_counter > 30) {
      u.anim_counter = 0;
      run_companion_command(s);
    }
  }
  return draw_unit(s) != 0;
}

bool unit_pass() {
  // Going from the last slot down puts lower slots on top where units overlap.
  for (int s = units_in_play() - 1; s >= 0; --s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.draw_state == 0 || u.status != 0 || u.hidden_inside != 0) continue;
    // Drawing a unit can run a companion command, so the mission's end is tested before each one;
    // false abandons the frame.
    if (mission_end_code != 0) return false;
    if (u.sprite_code == 22 || u.sprite_code == 35) continue;
    if (unit_pass_unit(s)) after_unit_drawn(s);
  }
  return true;
}

// Sprite codes 22 and 35, left out by unit_pass, are drawn here over the walkers. Only side 2 gets
// a new animation frame; the others show their last one.
bool top_pass() {
  for (int s = people_in_play(); s < units_in_play(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.sprite_code != 22 && u.sprite_code != 35) continue;
    if (u.draw_state == 0 || u.status != 0 || u.hidden_inside != 0 || u.sink_depth != 0) continue;
    if (mission_end_code != 0) return false;
    firing_flag = 0;
    borrowed_shape_flag = 0;
    if (u.side == 2) store_frame(u, npc_animation_frame(s));
    else sprite_frame = u.last_frame;
    if (!draw_unit(s)) continue;
    unit_side_records[std::size_t(s)].drawn_marks++;
    mark_sprite_cells_dirty(s);
    if (u.draw_state == 2) u.draw_state = 1;
  }
  return true;
}

// The cells of a view row presented together: a run of neighbouring cells
// goes to the window in one copy.
struct present_run {
  bool on = false;
  int row = 0, first = 0, end = 0;
  // Columns 3, 4 and 5 of row 2 become one copy of 75 x 25 pixels at 75, 50. A gap or another row
  // sends the old run out first, and the last run needs a flush by the caller.
  void add(int col, int r) {
    if (on && r == row && col == end) {
      ++end;
      return;
    }
    flush();
    on = true;
    row = r;
    first = col;
    end = col + 1;
  }
  void flush() {
    if (on) present_rect(100, first * 25, row * 25, (end - first) * 25, 25);
    on = false;
  }
};

// Mode 0 treats only marked cells and presents them at zoom 25. Any other mode goes over every
// cell of the view and presents nothing here, leaving that to the caller.
void dirty_pass(int mode) {
  const bool present = mode == 0 && view_zoom_in_use() == 25;
  present_run run;
  for (int row = 0; row < view_rows; ++row) {
    for (int col = 0; col < view_cols; ++col) {
      const std::int64_t cell = view_cell_map(col, row);
      if (cell < 0) continue;
      if (sight_owner_plane[cell] == 0) {
        if (mode == 0 && !marked(cell)) continue;
        unmark(cell);
        // Units have been drawn by now, so putting the ground back also removes whatever of them
        // reached into a cell out of sight.
        restore_cell(col, row);
        draw_fog(cell, col, row);
        if (present) run.add(col, row);
        continue;
      }
      const int overlay = overlay_plane[cell];
      const bool animated_item = item_plane[cell] >= 30000, burning = overlay >= 1 && overlay <= 253;
      // What these draw may reach past their cell: the cells before are shown first.
      if (animated_item || burning) run.flush();
      if (animated_item) {
        draw_animated_item(std::int32_t(cell));
        // The mark carries the cell past the test below, so that an animated item is presented
        // every frame.
        if (mode == 0) mark_cell_for_redraw(cell);
      }
      if (burning) draw_overlay_cell(std::int32_t(cell));
      if (mode == 0 && !marked(cell)) continue;
      unmark(cell);
      if (visibility_plane[cell] != 70) draw_fog(cell, col, row);
      if (present) run.add(col, row);
    }
    run.flush();
  }
}

// The burning ground: every overlay advances; a present unit on a cell
// reaching 128 or more dies (a slave only takes its health, the master
// carries out the death).
void burning_pass() {
  // Counts the cells found burning before they advance, so the flag is cleared one pass after the
  // last one has gone out.
  bool any = false;
  for (std::int32_t cell = 0; cell < plane_cell_capacity; ++cell) {
    const std::uint8_t v = overlay_plane[cell];
    if (v == 0) continue;
    any = true;
    if (v == 255) {
      overlay_plane[cell] = 254;
    } else if (v == 254) {
      overlay_plane[cell] = 0;
    } else {
      // Growth is by 1 up to 200, then by 4: 204, 208 and on to 252, where the next step wraps the
      // byte to 0 and ends the fire. 255 and 254 are two closing steps that harm nobody.
      const std::uint8_t nv = std::uint8_t(v < 200 ? v + 1 : v + 4);
      overlay_plane[cell] = nv;
      // The plane holds the unit's slot plus one, with 0 for an empty cell.
      const int occupant = occupancy_plane[cell];
      if (nv >= 128 && occupant != 0 && occupant <= units_in_play()) {
        unit_record& u = unit_table[std::size_t(occupant - 1)];
        if (u.status == 0) {
          u.health = 0;
          if (network_mode == 0 || own_machine_index == 0) damage_unit(occupant - 1, 201);
        }
      }
    }
    clear_overlay_cell(cell, 1);
  }
  if (overlay_animation_active == 1 && !any) overlay_animation_active = 0;
}

}  // namespace

namespace {

// Old pictures are taken away before new ones are drawn, and the order of drawing decides what
// covers what. An early return at the mission's end leaves the frame unpresented.
void render_passes(int mode) {
  target_back_buffer();
  // The counter runs from 0 to 19, so the map panel or the whole fog edge is done once in 20
  // frames and the view's edges in the others.
  render_frame_counter = std::uint8_t(render_frame_counter + 1 >= 20 ? 0 : render_frame_counter + 1);
  if (render_frame_counter == 0) {
    if (window_exists(2)) refresh_map_panel(1);
    else draw_fog_edges(0);
  } else {
    mark_fog_edges_in_view();
  }
  erase_boats();
  if (!in_sight_pass()) return;
  erase_pass();
  // On a network machine other than the master the drawn position is set from the real one each
  // frame, after erase_pass has used the old one.
  if (network_mode != 0 && own_machine_index != 0) {
    for (int s = 0; s < units_in_play(); ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      u.drawn_x = u.x;
      u.drawn_y = std::int32_t(std::int64_t(u.y) + u.draw_offset_y);
    }
  }
  if (!underground) shadow_erase_pass();
  mark_projectile_cells();
  erase_smoke_puffs();
  if (canoes_needed) draw_boats(0);
#if !KSN_PALETTE8
  // The tint goes on before bodies, shadows and units, which are then drawn over the lit ground.
  draw_night_lighting();
#endif
  body_pass();
  if (!underground) shadow_pass();
  selection_pass();
  if (!unit_pass() || !top_pass()) return;
  draw_projectiles();
  draw_smoke_puffs();
  if (mission_end_code != 0) return;
  dirty_pass(mode);
  // Runs after dirty_pass, so each stage of the fire is shown before it advances. The walk covers
  // the whole map, not just the view.
  if (overlay_animation_active != 0) burning_pass();
  if (tick_redraw_request == 0 && view_zoom_in_use() != 25) present_zoomed_view();
}

}  // namespace

// Renders one frame unless the game is paused, another screen is up or the planes or buffers are
// missing. The gate is put back to 0 only by the call that raised it.
void render_view(int mode) {
  note_call("render_view", mode);
  if (screen_mode != GAME_SCREEN || game_paused != 0) return;
  if (tile_plane == nullptr || visibility_plane == nullptr || !back_buffers_ready()) return;
  // A death in the frame asks for a full redraw. Outside a tick (a network
  // handler's frame) it waits for the frame's end, as in a tick, so that the
  // frame is not drawn again inside itself.
  const bool fold = view_redraw_gate == 0;
  if (fold) view_redraw_gate = 1;
  render_passes(mode);
  if (!fold) return;
  if (view_redraw_gate == 2) {
    // Gate 3 lets this redraw through, where 2 would only note it again, and keeps the render_view
    // inside it from taking over the gate.
    view_redraw_gate = 3;
    redraw_game_view(1);
  }
  view_redraw_gate = 0;
}

// Lets the scroll redraws use the same fog rule; the cell's mark must already be off.
void draw_fog_frame(std::int64_t cell, int col, int row) { draw_fog(cell, col, row); }
void draw_unit_shadows() { shadow_pass(); }
// Checks the slot before the table is read, so any number may be passed; one that is no slot gives
// false.
bool unit_steers_its_boat(int unit) {
  return unit >= 0 && unit < unit_slots && boat_owned_by(unit_table[std::size_t(unit)], unit);
}
