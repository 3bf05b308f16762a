// What the pointer's cursor and hint say over the map, step by step: a drawn
// route's next point, aiming cannons, dynamite, a selected boat, the fort's
// buildings, items, empty cells, units, traps and the selected unit's
// standing order; and the direction and reach rules beneath them.
#include "combat/cannons.h"
#include "combat/equipment_bits.h"
#include "combat/trap_skill.h"
#include "frontend/shop_state.h"
#include "missions/map_triggers.h"
#include "movement/boats.h"
#include "orders_fixture.h"
#include "platform/wm_internal.h"
#include "resources/string_table.h"
#include "tools/levels/map_builder_boats.h"
#include "ui/panel_openers.h"
#include "view/view_state.h"
#include "world/cell_queries.h"
#include "world/items.h"
#include "world/unit_codec.h"

namespace {

constexpr int unchanged = -7;

class Pointer : public Orders {
 protected:
  void SetUp() override {
    Orders::SetUp();
    view_client_width = 438;
    view_client_height = 338;
    init_item_names();
    reset_pointer();
    custom_cursor_set = std::int8_t(unchanged);
    pointer_hint = "-";
    // The selected unit: an own person at (5, 5) with a musket (7 cells).
    unit_record& u = gen::add_unit(0, 0, 5, 5);
    u.selected = 1;
    u.weapon_kind = weapon::musket;
    selected_unit = 0;
  }
  void TearDown() override {
    roof_lifted.fill(0);
    Orders::TearDown();
  }
  // The pointer moved to the middle of cell (x, y) of the view.
  static void over(int x, int y) { send(plat::MSG_MOUSEMOVE, mid(x), mid(y)); }
  static int cursor() { return plat::wm::cursor_resource(plat::wm::current_cursor()); }
  static std::string text(int id) { return res::find_string(id); }
  // The look after the pointer came to a cell afresh.
  struct look_seen {
    int state;
    int cursor;
    std::string hint;
  };
  static look_seen look_at(int x, int y) {
    custom_cursor_set = std::int8_t(unchanged);
    hinted_unit = hinted_item = 999;
    pointer_hint = "-";
    plat::set_cursor(plat::load_cursor(view_instance, 159));
    over(x, y);
    return {custom_cursor_set, cursor(), pointer_hint};
  }
  static void expect_look(int x, int y, int state, int cursor_id, const std::string& hint) {
    const look_seen seen = look_at(x, y);
    EXPECT_EQ(seen.state, state);
    EXPECT_EQ(seen.cursor, cursor_id);
    EXPECT_EQ(seen.hint, hint);
  }
  static std::string order_line(int order) { return text(21038) + text(21021 + order); }
  // A unit standing on a cell, as the occupancy plane names it.
  static unit_record& standing(int slot, int side, int x, int y, const char* name) {
    unit_record& u = gen::add_unit(slot, side, x, y);
    std::strcpy(u.name, name);
    occupancy_plane[u.cell] = std::uint8_t(slot + 1);
    return u;
  }
};

TEST_F(Pointer, NothingInTheScrollBandsOrOffTheMap) {
  for (int x : {3, 437}) {
    custom_cursor_set = std::int8_t(unchanged);
    send(plat::MSG_MOUSEMOVE, x, 100);
    EXPECT_EQ(custom_cursor_set, unchanged) << x;
  }
  // Right of the map's view, over the frame: the plain arrow.
  expect_look(0, 0, 4, 165, "Pas d'Ordres");
  custom_cursor_set = std::int8_t(unchanged);
  send(plat::MSG_MOUSEMOVE, 410, 100);
  EXPECT_EQ(custom_cursor_set, 0);
  EXPECT_EQ(cursor(), 159);
  EXPECT_EQ(pointer_hint, "");
}

// While a route is drawn the pointer moves the route's next point to where
// the unit's straight walk ends; the unit itself stays.
TEST_F(Pointer, ARouteBeingDrawnFollowsThePointer) {
  unit_record& u = unit_table[0];
  route_drawing_mode = 2;
  route_unit = 0;
  u.last_waypoint = 1;
  u.waypoints[0] = waypoint{u.cell, u.x, u.y, 0, {}};
  const std::int32_t x = u.x, y = u.y, dest = u.dest_x;
  over(10, 7);
  EXPECT_EQ(u.waypoints[1].cell, cell(10, 7));
  EXPECT_EQ(u.waypoints[1].x, 250);
  EXPECT_EQ(u.waypoints[1].y, 175);
  EXPECT_EQ(route_end_cell, cell(10, 7));
  EXPECT_EQ(u.x, x);
  EXPECT_EQ(u.y, y);
  EXPECT_EQ(u.dest_x, dest);
  EXPECT_EQ(custom_cursor_set, unchanged);
}

TEST_F(Pointer, AimingAFixedCannonByItsArc) {
  aimed_cannon = 0;
  put_le32(cannon_area.data(), cell(6, 4));
  put_le32(cannon_area.data() + 4, 4);  // fires south: 15, 0 and 1
  expect_look(6, 9, 4, 165, text(20073));
  expect_look(5, 11, 4, 165, text(20073));  // 1, south-west
  expect_look(9, 4, 2, 30, text(20072));
  expect_look(2, 6, 2, 30, text(20072));  // 3, south-west
  const look_seen same = look_at(6, 4);   // the cannon's own cell
  EXPECT_EQ(same.state, unchanged);
  aimed_cannon = -1;
}

TEST_F(Pointer, AimingACannonObjectByItsFacing) {
  unit_record& cannon = unit_table[0];
  cannon.side = 53;
  cannon.facing = 0;
  expect_look(5, 9, 4, 165, text(20073));   // south
  expect_look(3, 9, 4, 165, text(20073));   // south-west
  expect_look(8, 8, 4, 165, text(20073));   // south-east
  expect_look(9, 5, 2, 30, text(20072));    // east
  expect_look(14, 11, 2, 30, text(20072));  // more than ten cells: out of reach
}

TEST_F(Pointer, DynamiteBeyondFiveCells) {
  dynamite_button_down = 1;
  expect_look(12, 5, 2, 30, text(20072));
  expect_look(10, 5, 4, 165, "Pas d'Ordres");
}

// A boat selected, lying against the east shore of a pond (columns 8 to
// 12), its box a pixel short of the next cell east: a click on water sails
// it, one on dry land across the pond too (it makes for it and lands its
// passenger there), one on the boat selects it; only the land ahead of it
// refuses it, as it would not stir.
TEST_F(Pointer, ABoatSelectedIsRefusedOnlyWhereItWouldNotStir) {
  gen::fill_tiles(8, 8, 12, 14, gen::water_tile);
  gen::put_boat(0, 9, 9, 6);
  boat_record& b = boat_records[0];
  b.box_x = b.dest_x = 9 * 25 + 24;
  for (int r : {1, 2}) {
    gen::add_unit(59 + r, 3, 1, 1).boat_plus_one = 1;
    b.crew[r] = 59 + r;
  }
  selected_unit = 200;
  boat_selected = 1;
  struct {
    const char* name;
    int x, y;
    bool refused;
  } cases[] = {
      {"water", 8, 8, false},
      {"across the pond", 3, 10, false},
      {"ahead, against the shore", 14, 10, true},
      {"further ahead", 16, 9, true},
      {"the boat's own box over the shore", 13, 9, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.refused) expect_look(c.x, c.y, 2, 30, text(20065));
    else expect_look(c.x, c.y, 4, 165, "");
  }
  standing(2, 3, 8, 10, "Passeur");
  expect_look(8, 10, 3, 161, "Passeur");
  b.crew[1] = b.crew[2] = -1;  // without rowers it never stirs
  expect_look(3, 10, 2, 30, text(20065));
  disable_all_boats();
  boat_selected = 0;
}

// A member has just boarded the canoe (columns 9 to 12, rows 5 to 8, of a
// pond) and is still the selection. Wherever the pointer is on the canoe,
// on its water, on him or on a rower, a click selects the canoe: the look
// says so, neither "Impossible" nor a rower's name. A member on land
// selected would board it; with the canoe selected, the men in it are its
// box.
// The rowers of a boat not the player's are no units either.
TEST_F(Pointer, AnOwnBoatLooksAsItsClickWouldTakeIt) {
  gen::fill_tiles(8, 4, 14, 12, gen::water_tile);
  gen::put_boat(0, 9, 5, 6);
  boat_record& b = boat_records[0];
  unit_record& member = standing(0, 0, 10, 6, "Roy");
  member.boat_plus_one = 1;
  b.crew[0] = 0;
  for (int r : {1, 2}) {
    standing(59 + r, 3, 9 + r, 7, "Ranger").boat_plus_one = 1;
    b.crew[r] = 59 + r;
  }
  struct {
    const char* name;
    int x, y;
  } on_the_canoe[] = {{"its water", 12, 8}, {"its passenger", 10, 6}, {"a rower", 11, 7}};
  for (const auto& c : on_the_canoe) {
    SCOPED_TRACE(c.name);
    expect_look(c.x, c.y, 22, 142, "");
    click_cell(c.x, c.y);
    EXPECT_EQ(selected_unit, 200);
    EXPECT_EQ(boat_selected, 1);
    selected_unit = 0;
    boat_selected = 0;
    member.selected = 1;
  }
  // Moving off the canoe onto water and back redraws the hint.
  over(13, 9);
  EXPECT_EQ(pointer_hint, text(20071));
  over(12, 8);
  EXPECT_EQ(pointer_hint, "");
  EXPECT_EQ(cursor(), 142);

  standing(1, 0, 5, 7, "Faucon").selected = 1;
  member.selected = 0;
  selected_unit = 1;
  expect_look(11, 7, 3, 161, "");
  click_cell(11, 7);
  EXPECT_EQ(unit_table[1].boat, 0);
  EXPECT_EQ(unit_table[1].boat_passenger, 1);

  selected_unit = 200;
  boat_selected = 1;
  expect_look(11, 7, 4, 165, "");  // a rower
  expect_look(10, 6, 4, 165, "");  // the passenger

  // A French boat with its rowers, neither of them marked as its crew: the
  // water's look, not a name.
  selected_unit = 0;
  boat_selected = 0;
  gen::put_boat(1, 9, 9, 6, 1);
  for (int r : {1, 2}) {
    standing(69 + r, 1, 9 + r, 10, "Milicien").boat_plus_one = 2;
    boat_records[1].crew[r] = 69 + r;
  }
  const look_seen water = look_at(13, 10);
  expect_look(11, 10, water.state, water.cursor, water.hint);
  disable_all_boats();
}

TEST_F(Pointer, TheFortsBuildings) {
  base_mode = 1;
  gen::fill_region(8, 8, 9, 9, 2);
  gen::fill_region(10, 8, 11, 9, 3);
  EXPECT_EQ(look_at(8, 8).hint, "Pas d'Ordres");  // named, then the order's hint
  over(8, 8);
  base_party_placed = 1;
  expect_look(10, 8, 2, 30, text(21605));
  base_party_placed = 0;
}

TEST_F(Pointer, ItemsOnTheGround) {
  std::strcpy(item_names[5].data(), "Poudre");
  std::strcpy(item_names[50].data(), "Canoe");
  std::strcpy(item_names[6].data(), "Caisse");
  shop_stock_entry[6].not_sold = 1;
  shop_stock_entry[7].not_sold = 0;
  struct {
    int item;
    int state, cursor;
    std::string hint;
  } cases[] = {
      {30000, 13, 30, text(20070)}, {5, 19, 141, "Poudre"},
      {41, 26, 149, text(21503)},   {169, 26, 149, text(21503)},
      {128 + 5, 19, 141, "Poudre"}, {0x4006, 4, 165, "Caisse"},
      {0x4007, 2, 30, text(10008)}, {0x4000 + 90, 2, 30, text(10008)},
      {500, 4, 165, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    gen::set_item(8, 8, std::uint16_t(c.item));
    expect_look(8, 8, c.state, c.cursor, c.hint);
  }
  // A boat's name only; a hidden item on a laid trap moves.
  gen::set_item(8, 8, 50);
  expect_look(8, 8, unchanged, 159, "Canoe");
  gen::set_item(8, 8, 134);
  gen::add_trigger(8, 8, 2);
  expect_look(8, 8, 4, 165, item_names[6].data());
  // Nobody to take it: only a name... but no look; in a closed building nothing.
  gen::set_item(9, 9, 5);
  unit_table[0].side = 1;
  expect_look(9, 9, unchanged, 159, "-");
  unit_table[0].side = 0;
  gen::fill_region(9, 9, 9, 9, 4);
  expect_look(9, 9, unchanged, 159, "-");
  roof_lifted[4] = 1;
  expect_look(9, 9, 19, 141, "Poudre");
}

TEST_F(Pointer, EmptyCells) {
  struct {
    std::uint16_t tile;
    int state, cursor, hint;
  } cases[] = {{852, 15, 127, 20068}, {851, 13, 30, 20070}, {gen::wall_tile, 2, 30, 20071}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tile);
    gen::set_tile(8, 8, c.tile);
    expect_look(8, 8, c.state, c.cursor, text(c.hint));
  }
  // An altar is one inside a building whose inside is shown.
  gen::set_tile(8, 8, 552);
  gen::fill_region(8, 8, 8, 8, 6);
  roof_lifted[6] = 1;
  expect_look(8, 8, 18, 127, text(20069));
  // A gunner over a cannon tile; an eagle anywhere.
  gen::set_tile(9, 9, 836);
  unit_table[0].skill_state[9] = 1;
  expect_look(9, 9, 26, 149, text(20021));
  unit_table[0].sprite_code = 22;
  expect_look(10, 10, 4, 165, text(20071));
}

TEST_F(Pointer, UnitsUnderThePointer) {
  auto unit = [](int slot, int side, int x, int y, const char* name) -> unit_record& {
    return standing(slot, side, x, y, name);
  };
  unit(50, 1, 7, 5, "Ennemi");
  expect_look(7, 5, 16, 132, "Ennemi");
  unit(51, 1, 14, 5, "Lointain");
  expect_look(14, 5, 21, 144, "Lointain");
  unit(52, 1, 8, 6, "Cerf").skill_active[14] = 1;
  expect_look(8, 6, 16, 132, text(20066));
  unit(53, 1, 8, 7, "X").skill_active[15] = 2;
  expect_look(8, 7, 16, 132, text(20067));
  unit(54, 3, 9, 7, "Guerrier").task = 52;
  expect_look(9, 7, 2, 30, "Guerrier");
  unit(55, 3, 10, 7, "Courrier").task = 56;
  expect_look(10, 7, 22, 142, text(21706));
  unit_record& wolf = unit(100, 2, 11, 7, "Loup");
  wolf.sprite_code = 38;
  wolf.task = 102;
  expect_look(11, 7, 22, 142, "Loup");
  wolf.task = 0;
  animal_control_skill = 2;
  expect_look(11, 7, 20, 143, "Loup");
  animal_control_skill = 0;
  // A camouflaged enemy is an empty cell.
  unit(56, 1, 12, 7, "Cache").skill_active[3] = 1;
  expect_look(12, 7, 4, 165, "Pas d'Ordres");
  // The same unit twice draws nothing the second time.
  over(7, 5);
  pointer_hint = "-";
  over(7, 5);
  EXPECT_EQ(pointer_hint, "-");
  EXPECT_EQ(hinted_unit, 50);
}

TEST_F(Pointer, TrapsTheSelectedUnitCanLay) {
  unit_record& u = unit_table[0];
  u.skill_active[5] = 2;
  u.inventory[0] = 14;  // the rope: a tree's cell takes it
  gen::set_tile(8, 8, 278);
  expect_look(8, 8, 24, 147, text(21501));
  expect_look(10, 10, 4, 165, "Pas d'Ordres");
  u.inventory[0] = 13;  // the shovel: the cell and its eight neighbours dug
  expect_look(10, 10, 25, 148, text(21502));
  expect_look(9, 9, 4, 165, "Pas d'Ordres");  // the tree among them
  u.skill_active[5] = 0;
  expect_look(10, 10, 4, 165, "Pas d'Ordres");
}

TEST_F(Pointer, TheStandingOrderOfTheSelectedUnit) {
  struct {
    int order, base;
    std::string hint;
  } cases[] = {{0, 0, "Pas d'Ordres"},
               {49, 0, "Pas d'Ordres"},
               {3, 0, order_line(3)},
               {7, 0, order_line(7)},
               {7, 1, text(21038) + text(1027)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    unit_table[0].order_code = std::uint8_t(c.order);
    base_mode = std::uint8_t(c.base);
    expect_look(10, 10, 4, 165, c.hint);
  }
  base_mode = 0;
  selected_unit = no_unit;
  expect_look(10, 10, 4, 165, "");
  // In a hawk view the hint stands at (2, 128) of that window.
  custom_cursor_set = std::int8_t(unchanged);
  update_pointer_context(12);
  EXPECT_EQ(pointer_hint, "Pas d'Ordres");
  EXPECT_EQ(pointer_hint_window, 12);
  EXPECT_EQ(pointer_hint_x, 2);
  EXPECT_EQ(pointer_hint_y, 128);
}

// The map panel's cell is the one the panel set; a cell off the map does
// nothing.
TEST_F(Pointer, TheMapPanelTakesItsCell) {
  pointer_cell = cell(10, 10);
  update_pointer_context(2);
  EXPECT_EQ(custom_cursor_set, 4);
  custom_cursor_set = std::int8_t(unchanged);
  pointer_cell = -1;
  update_pointer_context(2);
  EXPECT_EQ(custom_cursor_set, unchanged);
  pointer_cell = W * H;
  update_pointer_context(14);
  EXPECT_EQ(custom_cursor_set, unchanged);
}

TEST_F(Pointer, CannonDirections) {
  put_le32(cannon_area.data(), cell(10, 10));
  struct {
    int x, y, d;
  } cases[] = {{10, 10, 99}, {10, 14, 0}, {6, 10, 4},  {10, 6, 8},   {14, 10, 12}, {13, 13, 14},
               {7, 13, 2},   {7, 7, 6},   {13, 7, 10}, {11, 14, 15}, {14, 11, 13}, {11, 6, 9},
               {14, 9, 11},  {9, 14, 1},  {6, 11, 3},  {9, 6, 7},    {6, 9, 5}};
  for (const auto& c : cases) {
    pointer_cell = cell(c.x, c.y);
    EXPECT_EQ(cannon_direction_to_pointer(0), c.d) << c.x << "," << c.y;
  }
  for (int bad : {-1, 3, 19}) EXPECT_EQ(cannon_direction_to_pointer(bad), 99) << bad;
}

// Who would fire: the selected own unit or ally; a bear or a wolf of the
// party only at a cell's reach; else the last selected person that is no
// enemy, not routed.
TEST_F(Pointer, WhoCouldHitTheUnit) {
  gen::add_unit(50, 1, 8, 5);
  struct {
    int selected_sprite, selected_side, target_x;
    int cursor_state;
    bool expected;
  } cases[] = {
      {24, 0, 8, 0, true}, {24, 0, 15, 0, false}, {24, 3, 8, 0, true},  {24, 0, 8, 3, false},
      {19, 0, 6, 0, true}, {38, 0, 8, 0, false},  {22, 0, 6, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.selected_sprite << " " << c.selected_side << " " << c.target_x);
    unit_record& t = unit_table[50];
    t.x = c.target_x * 25;
    set_unit_cells(t);
    unit_table[0].sprite_code = std::uint8_t(c.selected_sprite);
    unit_table[0].side = std::uint8_t(c.selected_side);
    custom_cursor_set = std::int8_t(c.cursor_state);
    EXPECT_EQ(unit_attackable_by_selection(50), c.expected);
    EXPECT_EQ(unit_table[0].target_unit, no_unit);  // put back
  }
  // Nobody selected singly: the last selected person that may fire.
  custom_cursor_set = 0;
  unit_table[0].sprite_code = 24;
  selected_unit = no_unit;
  gen::add_unit(3, 0, 20, 20).selected = 1;  // too far, but the last
  unit_table[50].x = 8 * 25;
  set_unit_cells(unit_table[50]);
  EXPECT_FALSE(unit_attackable_by_selection(50));
  unit_table[3].action = 9;  // routed: the one before fires
  EXPECT_TRUE(unit_attackable_by_selection(50));
  EXPECT_FALSE(unit_attackable_by_selection(150));
}

}  // namespace
