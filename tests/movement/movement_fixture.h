// Units walking on maps built in memory (the world step's fixture), with
// the movement's own state reset and helpers to put a unit on a pixel and
// send it somewhere.
#pragma once
#include "world_fixture.h"

#include "combat/trap_skill.h"
#include "missions/demolition.h"
#include "missions/powder_charge.h"
#include "movement/arrival_pickup.h"
#include "movement/collisions.h"
#include "movement/free_neighbour_cell.h"
#include "movement/movement_step.h"
#include "movement/side_stepping.h"
#include "movement/step_passability.h"
#include "movement/unit_cells.h"
#include "movement/unit_side_record.h"
#include "movement/unit_stepping.h"
#include "tools/testfiles/movement_maps.h"
#include "view/view_scrolling.h"
#include "world/cell_queries.h"
#include "world/random.h"

class Movement : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    fill_neighbour_offsets();
    reset_movement_state();
    screen_mode = GAME_SCREEN;  // notices only note their kind there
  }
  void TearDown() override {
    reset_movement_state();
    WorldStep::TearDown();
  }
  static void reset_movement_state() {
    ring_slot_taken.fill(0);
    long_path_done = 0;
    pickup_line_spoken.fill(0);
    fuse_button_count = 0;
    powder_charge_cell = -1;
    speech_enabled = 1;
    tutorial_map_width = 47;
    ignored_unit = no_unit;
    set_local_side(0);
    set_random_state(1);
  }

  // A present unit of the side whose box has its top-left pixel at (x, y),
  // standing (its destination, goal and last position that pixel).
  static unit_record& unit_at_pixel(int slot, int side, int x, int y, std::uint8_t sprite = 24) {
    unit_record& u = gen::add_unit(slot, side, x / 25, y / 25, sprite);
    u.x = u.dest_x = u.step_x = u.drawn_x = x;
    u.y = u.dest_y = u.step_y = u.drawn_y = y;
    set_unit_cells(u);
    u.prev_cell = u.cell;
    return u;
  }
  // Walking toward the pixel (x, y), which is also its goal, facing it.
  static void walk_to(unit_record& u, int x, int y, std::uint8_t facing) {
    u.dest_x = u.step_x = x;
    u.dest_y = u.step_y = y;
    u.target_cell = cell_at_pixel(x, y);
    u.moving = 1;
    u.action = 1;
    u.facing = facing;
  }
};
