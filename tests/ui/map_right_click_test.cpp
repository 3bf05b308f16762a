// The right click on the map: cannons, dynamite, signs, altars and
// springs, a selected cannon object, attacks, looking at a cell, towing,
// and items.
#include "net/network.h"
#include "orders_fixture.h"
#include "ui/pause_view.h"
#include "resources/string_table.h"

namespace {

class RightClick : public Orders {
 protected:
  unit_record& member(int slot, int x, int y, bool selected = true) {
    unit_record& u = gen::add_unit(slot, 0, x, y);
    u.selected = selected ? 1 : 0;
    return u;
  }
  static std::string text() { return message_text; }
  static std::string string_text(int id) { return res::find_string(id); }
};

TEST_F(RightClick, NothingHappensDuringADrag) {
  unit_record& a = member(0, 2, 2);
  send(plat::MSG_LBUTTONDOWN, 10, 10, plat::MK_LBUTTON);
  right_click_cell(2, 6);
  EXPECT_EQ(a.facing, 0);
  EXPECT_EQ(called("reveal_around_unit(0)"), 0);
}

TEST_F(RightClick, ACannonTakesAGunner) {
  unit_record& a = member(0, 2, 2);
  unit_record& b = member(1, 3, 2);
  b.skill_active[9] = 1;  // the cannon skill in force
  gen::add_cannon(8, 8, 3);
  find_level_cannons();
  right_click_cell(11, 8);
  EXPECT_EQ(called("assign_cannon_crew"), 1);
  EXPECT_EQ(called("reveal_around_unit(0)"), 0);
  EXPECT_EQ(a.action, 0);
  EXPECT_EQ(b.action, 5);
  EXPECT_EQ(b.cannon_index, 0);
  EXPECT_EQ(b.selected, 0);
  EXPECT_EQ(cannon_crew(0), 1);
  EXPECT_EQ(path_target_cell, cell(7, 8));
}

TEST_F(RightClick, DynamiteReachesFiveCells) {
  struct {
    int x, y;
    bool projectile_flies;
    bool thrown;
  } cases[] = {
      {7, 2, true, true},    // 5 cells east
      {2, 7, true, true},    // 5 south
      {8, 2, true, false},   // 6 east
      {7, 7, false, false},  // in reach, but no projectile can fly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    calls.clear();
    unit_record& a = member(0, 2, 2);
    a.inventory[1] = 5;
    a.inventory[3] = 24;
    a.inventory[5] = 24;
    selected_unit = 0;
    dynamite_button_down = 1;
    clear_projectiles();
    if (!c.projectile_flies)
      for (projectile_record& p : projectile_records) p.kind = 2;  // every record in flight
    right_click_cell(c.x, c.y);
    EXPECT_EQ(a.inventory[3], c.thrown ? 0 : 24);
    EXPECT_EQ(a.inventory[5], 24);
    EXPECT_EQ(dynamite_button_down, c.thrown ? 0 : 1);
    int sticks = 0;  // flying to the clicked cell
    for (const projectile_record& p : projectile_records)
      sticks += p.kind == 5 && p.target_x == c.x * 25 && p.target_y == c.y * 25;
    EXPECT_EQ(sticks, c.thrown ? 1 : 0);
    EXPECT_EQ(called("reveal_around_unit(0)"), 0);  // the click ends there
  }
}

TEST_F(RightClick, SignsAndAltarsOpenForAReaderNearBy) {
  struct {
    std::uint16_t tile;
    int reader_x;
    int reader_side;
    bool seen;
    int network;
    const char* opened;
    int greyed;
  } cases[] = {
      {gen::sign_tile, 5, 0, true, 0, "open_sign_panel", 1},
      {gen::sign_tile, 4, 0, true, 0, nullptr, 0},            // 4 cells away
      {gen::sign_tile, 5, 1, true, 0, nullptr, 0},            // an enemy does not read
      {gen::sign_tile, 5, 3, true, 2, "open_sign_panel", 0},  // no greying in a network game
      {gen::sign_tile, 5, 0, false, 0, nullptr, 0},           // an unseen sign
      {552, 7, 0, true, 0, "open_altar_panel", 1},
      {558, 11, 0, true, 0, "open_altar_panel", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tile);
    calls.clear();
    network_mode = c.network;
    gen::add_unit(3, c.reader_side, c.reader_x, 8);
    gen::set_tile(8, 8, c.tile);
    sight_owner_plane[gen::cell_of(8, 8)] = c.seen ? 1 : 0;
    right_click_cell(8, 8);
    EXPECT_EQ(called("open_sign_panel") + called("open_altar_panel"), c.opened ? 1 : 0);
    if (c.opened) {
      EXPECT_EQ(called(c.opened), 1);
    }
    EXPECT_EQ(view_live == 0, c.greyed != 0);
    // Back to play without redrawing the frame, which this fixture lacks.
    view_live = 1;
    game_running = 1;
    game_paused = 0;
    EXPECT_EQ(called("reveal_around_unit(3)"), 0);
    network_mode = 0;
  }
}

TEST_F(RightClick, ASpringRefreshesTheFirstUnitWithAFlask) {
  gen::set_tile(8, 8, 990);
  unit_record& far = member(0, 14, 8, false);  // 6 cells
  unit_record& dry = member(1, 9, 9, false);   // no flask
  unit_record& near = member(2, 3, 3, false);  // 5 cells
  unit_record& next = member(4, 8, 9, false);
  for (unit_record* u : {&far, &near, &next}) u->inventory[2] = 4;
  for (unit_record* u : {&far, &dry, &near, &next}) u->morale = 20;
  right_click_cell(8, 8);
  EXPECT_EQ(far.morale, 20);
  EXPECT_EQ(dry.morale, 20);
  EXPECT_EQ(near.morale, 100);
  EXPECT_EQ(next.morale, 20);  // only the first
}

TEST_F(RightClick, ASelectedCannonObjectTurnsOrFires) {
  struct {
    int x, y;
    std::int8_t cursor;
    std::uint8_t action, facing;
    std::int32_t target;
  } cases[] = {
      {4, 8, 2, 0, 0, 0},   // straight south, outside the arc: it turns
      {8, 4, 2, 0, 6, 0},   // east
      {1, 1, 2, 0, 3, 0},   // north-west
      {4, 4, 2, 0, 5, 0},   // its own cell: the facing stays
      {15, 4, 2, 0, 5, 0},  // beyond 10 cells: the facing stays
      {6, 8, 4, 3, 5, 1},   // in the arc: fire at the cell
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    unit_record& k = gen::add_unit(80, 53, 4, 4);
    k.is_object = 1;
    k.facing = 5;
    k.action = 7;
    selected_unit = 80;
    custom_cursor_set = c.cursor;
    right_click_cell(c.x, c.y);
    EXPECT_EQ(k.action, c.action);
    EXPECT_EQ(k.facing, c.facing);
    if (c.target) {
      EXPECT_EQ(k.target_cell, cell(c.x, c.y));
    }
  }
}

TEST_F(RightClick, EnemiesAndNeutralsAreAttackedOrAskedAbout) {
  member(0, 2, 2);
  unit_record& e = gen::add_unit(50, 1, 8, 8);
  gen::add_animal(100, 10, 8, 21);
  right_click_cell(8, 8);
  right_click_cell(10, 8);
  EXPECT_EQ(called("order_unit(50)"), 1);
  EXPECT_EQ(called("order_unit(100)"), 1);
  EXPECT_EQ(order_action, 3);
  e.order_flag = 1;
  calls.clear();
  right_click_cell(8, 8);
  EXPECT_EQ(called("order_unit(50)"), 0);
  EXPECT_EQ(called("show_message_box(18)"), 1);
  EXPECT_EQ(prompt_subject, 3);
  EXPECT_EQ(shop_character, 50);
  // On a corpse the enemy is still the target.
  e.order_flag = 0;
  gen::set_item(8, 8, 319);
  right_click_cell(8, 8);
  EXPECT_EQ(called("order_unit(50)"), 1);
}

TEST_F(RightClick, AnEmptyCellTurnsTheSelectionTowardIt) {
  unit_record& a = member(0, 4, 4);
  unit_record& b = member(1, 6, 4);
  unit_record& c = member(2, 5, 8, false);
  unit_record& fleeing = member(3, 7, 4);
  fleeing.action = 9;
  a.dest_x = 300;
  a.dest_y = 320;
  right_click_cell(5, 1);  // north of both
  EXPECT_EQ(a.facing, 9);  // mostly up, a little right: (100, 100) to (125, 25)
  EXPECT_EQ(b.facing, 7);  // mostly up, a little left
  EXPECT_EQ(c.facing, 0);
  EXPECT_EQ(fleeing.facing, 0);
  EXPECT_EQ(a.x, 100);
  EXPECT_EQ(a.dest_x, 300);  // put back
  EXPECT_EQ(a.dest_y, 320);
  EXPECT_EQ(called("reveal_around_unit(0)"), 1);
  EXPECT_EQ(called("reveal_around_unit(1)"), 1);
  EXPECT_EQ(called("reveal_around_unit(2)"), 0);
  EXPECT_EQ(a.moving, 0);
}

TEST_F(RightClick, AnOwnUnitBesideAnObjectTowsItAndLetsItGo) {
  unit_record& a = member(0, 4, 4);
  selected_unit = 0;
  unit_record& chest = gen::add_unit(81, 54, 5, 5);
  chest.leader_slot = 199;
  // Single play: nothing.
  right_click_cell(5, 5);
  EXPECT_EQ(chest.leader_slot, 199);
  network_mode = 2;
  right_click_cell(5, 5);
  EXPECT_EQ(chest.leader_slot, 0);
  EXPECT_EQ(chest.selected, 1);
  EXPECT_EQ(a.speed_flag, 81);
  right_click_cell(5, 5);
  EXPECT_EQ(chest.leader_slot, 199);
  EXPECT_EQ(chest.selected, 0);
  EXPECT_EQ(a.speed_flag, 0);
  // Two cells away it is only let go.
  a.x = a.y = 75;
  set_unit_cells(a);
  right_click_cell(5, 5);
  EXPECT_EQ(chest.leader_slot, 199);
  network_mode = 0;
}

TEST_F(RightClick, AnItemIsFetchedByTheNearestSelectedUnit) {
  gen::set_item(9, 9, 7);
  unit_record& far = member(0, 2, 2);
  unit_record& near = member(1, 12, 12);
  unit_record& other = member(2, 9, 10, false);
  near.order_code = 4;
  right_click_cell(9, 9);
  EXPECT_EQ(near.action, 2);
  EXPECT_EQ(near.moving, 1);
  EXPECT_EQ(near.target_cell, cell(9, 9));
  EXPECT_EQ(near.order_code, 0);
  EXPECT_EQ(far.action, 0);
  EXPECT_EQ(other.action, 0);
  EXPECT_EQ(called("plan_unit_path(1)"), 1);

  // The single selected unit goes itself.
  selected_unit = 0;
  right_click_cell(9, 9);
  EXPECT_EQ(far.action, 2);
}

TEST_F(RightClick, AnItemWithoutACarrierIsRefused) {
  gen::set_item(9, 9, 7);
  struct {
    const char* name;
    int selected;
  } cases[] = {{"nobody selected", 199}, {"a boat selected", 204}, {"an ally selected", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    message_text[0] = 0;
    gen::add_unit(8, 3, 4, 4).selected = 1;
    selected_unit = c.selected;
    right_click_cell(9, 9);
    EXPECT_EQ(text(), string_text(20444));
    EXPECT_EQ(std::string(message_title), string_text(20445));
    EXPECT_EQ(unit_table[8].action, 0);
  }
}

// A charge dropped in play (41) and one the level placed (41 + 128, the
// charges of the missions) alike.
TEST_F(RightClick, ThePowderChargeNeedsMatchesOrATorch) {
  for (int code : {41, 169}) {
    for (std::int16_t carried : {0, 23, 35}) {
      SCOPED_TRACE(std::to_string(code) + " carrying " + std::to_string(carried));
      gen::set_item(9, 9, code);
      unit_record& a = member(0, 4, 4);
      a.inventory[6] = carried;
      selected_unit = 0;
      message_text[0] = 0;
      right_click_cell(9, 9);
      EXPECT_EQ(a.action, carried == 0 ? 0 : 2);
      EXPECT_EQ(text(), carried == 0 ? string_text(20440) : "");
    }
  }
}

TEST_F(RightClick, ARaccoonFetchesItemsButNotThePowderCharge) {
  member(0, 2, 2, false);
  unit_record& r = gen::add_animal(100, 4, 4, 23, 0);
  r.selected = 1;
  selected_unit = 100;
  gen::set_item(9, 9, 41);
  right_click_cell(9, 9);
  EXPECT_EQ(r.action, 0);
  gen::set_item(9, 9, 12);
  right_click_cell(9, 9);
  EXPECT_EQ(r.action, 2);
  EXPECT_EQ(r.dest_x, 225);
  EXPECT_EQ(r.dest_y, 225);
  EXPECT_EQ(r.moving, 1);
  EXPECT_EQ(r.facing, 14);  // south-east
  // Standing on an item itself, a fetching raccoon's cell counts as the item.
  r.action = 0;
  r.x = r.y = 225;
  set_unit_cells(r);
  right_click_cell(9, 9);
  EXPECT_EQ(r.action, 2);
  EXPECT_EQ(called("order_unit(100)"), 0);
}

}  // namespace
