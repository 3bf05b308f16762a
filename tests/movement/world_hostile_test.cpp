// Unit records and level values come from files and other machines: the
// world step meets hostile values with the checked outcome and never reads
// or writes outside a table (this program also runs under the sanitizers).
#include <climits>

#include "world_fixture.h"

namespace {

using WorldHostile = WorldStep;

// Damages one part of a working small world at a time and runs update_world on it. Two tables pair
// a name for the failure trace with a lambda that writes the hostile value, into one unit record
// or into the world's counts, exit zone and map size. Map, globals and units are built anew before
// a case, and its lambda runs last so that the set-up can't overwrite the value. Much of the
// checking is left to the sanitizers; the EXPECT lines cover region marks, scores and one refused
// step.
struct hostile_case {
  const char* name;
  void (*set)(unit_record& u);
};

// A walking own unit of slot 5 with one hostile value, stepped in single
// play, as a network master in a flag game, and as a slave.
TEST_F(WorldHostile, HostileRecordValues) {
  // The first value, 200, becomes -56 in an int8_t, so the building number is tried below zero as
  // well as past the end with 40.
  const hostile_case cases[] = {
      {"building past the regions", [](unit_record& u) { u.building = std::int8_t(200); }},
      {"building 40", [](unit_record& u) { u.building = 40; }},
      {"centre cell before the map", [](unit_record& u) { u.cell = -5; }},
      {"centre cell past the map", [](unit_record& u) { u.cell = 1000000000; }},
      {"corner cells outside",
       [](unit_record& u) {
         u.cell_tl = u.cell_br = -1;
         u.cell_tr = INT_MAX;
       }},
      {"position at the extremes",
       [](unit_record& u) {
         u.x = INT_MAX;
         u.y = INT_MIN;
         u.dest_x = INT_MIN;
         u.dest_y = INT_MAX;
       }},
      {"drawn position at the extremes",
       [](unit_record& u) {
         u.drawn_x = INT_MIN;
         u.drawn_y = INT_MAX;
         // Slot 60 holds a real unit in this world, so the leader's link is valid and only the
         // drawn position is out of range.
         u.speed_flag = 60;
       }},
      {"leading itself", [](unit_record& u) { u.speed_flag = 5; }},
      {"leading no slot", [](unit_record& u) { u.speed_flag = 200; }},
      {"bad target at 20 refusals",
       [](unit_record& u) {
         u.side = 1;
         u.needs_update = 2;
         u.target_unit = 250;
         // One more refused step makes this 20, the count at which a fighting enemy's new plan
         // reads the cell of its target unit.
         u.move_state = 19;
       }},
      {"target cell past the map",
       [](unit_record& u) {
         u.target_cell = INT_MAX;
         u.move_state = 19;
       }},
      {"goal at the extremes",
       [](unit_record& u) {
         // A target cell of 0 counts as none for an own unit, so a new plan at 20 refusals falls
         // back to the goal in step_x and step_y.
         u.target_cell = 0;
         u.step_x = INT_MIN;
         u.step_y = INT_MAX;
         u.move_state = 19;
       }},
      {"blocked steps at their top", [](unit_record& u) { u.move_state = 255; }},
      {"owner past the slots",
       [](unit_record& u) {
         u.owner = 77;
         u.status_icon = 63;
         u.move_state = 29;
       }},
      {"negative owner",
       [](unit_record& u) {
         u.owner = -3;
         u.status_icon = 64;
       }},
      {"parley mark in a flag game", [](unit_record& u) { u.status_icon = 101; }},
      {"flag byte 255", [](unit_record& u) { u.status_icon = 255; }},
      {"odd water state",
       [](unit_record& u) {
         u.skill_active[10] = 200;
         u.skill_active[15] = 9;
       }},
      {"negative counters",
       [](unit_record& u) {
         u.wait_counter = -5;
         u.companion_state = -9;
       }},
      {"unknown side and sprite",
       [](unit_record& u) {
         u.side = 200;
         u.sprite_code = 255;
       }},
      {"in a building, delivered to a far cell",
       [](unit_record& u) {
         u.inside_state = 4;
         u.target_cell = -77;
         u.building = 3;
       }},
      {"inside state negative", [](unit_record& u) { u.inside_state = -1; }},
  };
  for (const auto& c : cases) {
    for (int mode = 0; mode < 3; ++mode) {
      SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(mode));
      gen::build_map(W, H);
      reset_world_globals();
      gen::set_start_marker(20, 15);
      gen::fill_region(10, 10, 13, 12, 3);
      unit_alert_flag = 1;
      // Mode 0 is single play; modes 1 and 2 both set network_mode 2, and own_machine_index 0 or 1
      // then makes this machine the master or a slave.
      network_mode = mode == 0 ? 0 : 2;
      own_machine_index = mode == 2 ? 1 : 0;
      points_only_mode = mode == 1 ? 1 : 0;
      flag_home_cells = {-1, 1 << 30, cell(3, 3), INT_MIN};
      follow_selected_option = 1;
      followed_unit = 120;
      selected_unit = 205;  // a boat
      unit_record& u = gen::add_unit(5, 0, 18, 14);
      send_to(u, 19, 14);
      gen::add_unit(60, 1, 12, 11);
      gen::add_unit(120, 2, 30, 20, 21);
      c.set(u);
      // Taken before the step, because the marks follow the building the record holds when the
      // step begins, and the step itself may give the unit another one.
      const bool in_building_3 = u.building == 3;
      update_world();
      // Only a building number below 40 marks its region.
      for (std::size_t r = 0; r < occupied_regions.size(); ++r)
        EXPECT_EQ(occupied_regions[r], r == 3 && in_building_3 ? 1 : 0) << r;
      for (int i = 0; i < 3; ++i) update_world();
      for (const auto& points : score_counters)
        for (int k = 0; k < 8; ++k) EXPECT_EQ(points[std::size_t(k)], 0) << k;
    }
  }
  reset_world_globals();
}

TEST_F(WorldHostile, HostileCountsAndZones) {
  struct {
    const char* name;
    void (*set)();
  } cases[] = {
      {"people count past the table", [] { people_count = 400; }},
      {"unit count past the table", [] { unit_count = 151; }},
      {"negative counts",
       [] {
         people_count = -4;
         unit_count = -9;
       }},
      {"exit zone past the map",
       [] {
         exit_zone.x0[0] = 0;
         exit_zone.y0[0] = 0;
         exit_zone.x1[0] = 32767;
         exit_zone.y1[0] = 32767;
       }},
      {"exit zone upside down",
       [] {
         exit_zone.x0[0] = 30;
         exit_zone.x1[0] = 2;
       }},
      {"map larger than its planes", [] { map_cell_count = 2000000; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    reset_world_globals();
    gen::set_start_marker(20, 15);
    unit_alert_flag = 1;
    level_counter_3 = 1;
    gen::add_unit(0, 0, 18, 14);
    gen::add_unit(60, 1, 22, 14);
    c.set();
    // Nothing is compared afterwards: a case passes when three steps end without a crash or a
    // sanitizer report.
    for (int i = 0; i < 3; ++i) update_world();
  }
  reset_world_globals();
}

TEST_F(WorldHostile, ExtremePositionsStayOnTheirValues) {
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  // The centre lies 12 pixels further on, so working it out as INT_MAX + 12 would overflow before
  // the unit has moved at all.
  u.x = INT_MAX;
  u.y = INT_MAX;
  u.dest_x = INT_MIN;
  u.dest_y = INT_MIN;
  u.moving = 1;
  steps(1);
  EXPECT_EQ(u.x, INT_MAX);  // the destination is no cell: the step is refused
  EXPECT_EQ(u.move_state, 1);
}

}  // namespace
