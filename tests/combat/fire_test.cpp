// Ranged fire: hit chances and their modifiers, damage, misfires, blocked
// shots, miss cells, the blunderbuss, reloading and volleys, axes and
// dynamite, the reload gauge and the weapons' ranges.
#include "app/floating_windows.h"
#include "combat/damage.h"
#include "combat/equipment_bits.h"
#include "combat/line_of_sight.h"
#include "combat/ranged_fire.h"
#include "combat/unit_step.h"
#include "combat/weapon_range.h"
#include "combat_fixture.h"
#include "view/overlay_animation.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "projectile_launches.h"

namespace {

// Places a shooter in slot 2 and, for most shots, a target in slot 60, scripts the random draws in
// the order the code asks for them, and then either resolves one shot with fire_at_target or runs
// the reload counter with step_unit. The distance used for hit chances comes from the shooter's
// approach_state, so a test sets it by hand. Each draw is a pair of range and value: for a firearm
// first the misfire, then the hit roll, then the wound. A draw left out or put in the wrong place
// shifts the meaning of the ones after it.
class CombatFire : public CombatWorld {
 protected:
  void SetUp() override {
    CombatWorld::SetUp();
    // With the view at the map's corner and 30 by 20 cells large, the cells these tests shoot at
    // are on screen, which the shot's mark on a wall needs.
    scroll_x = scroll_y = 0;
    view_cols = 30;
    view_rows = 20;
    // Cleared here so that a 1 found later comes from the shot under test; likewise the -1 below
    // is no cell, so any cell found there was set by a throw.
    overlay_animation_active = 0;
    throw_target_cell = -1;
  }
  void TearDown() override {
    // The made-up window handle of open_group_panel_window must not outlive its test, or later
    // tests would run with that window open.
    floating_windows[1] = floating_window_record{};
    CombatWorld::TearDown();
  }
  static unit_record& unit(int s) { return unit_table[std::size_t(s)]; }
  // An enemy shooter in slot 2 (nobody's voice is drawn for its shots), a
  // hero of steady aim (no skill modifier) at full health.
  static unit_record& shooter(int kind, int x = 10, int y = 10) {
    // Adding the unit again starts slot 2 afresh, so a loop can call this once per row without
    // carrying over the count of aimed shots or a wound.
    unit_record& u = gen::add_unit(2, 1, x, y);
    u.weapon_kind = std::uint8_t(kind);
    u.target_unit = 60;
    // 70 lies between the bands that change the chance: 55 already adds 5 and 90 takes 20 away. A
    // lower number is the better shot.
    u.shooting_store = 70;
    u.roster_id = 10;
    return u;
  }
  // An ally in slot 60 that no shot kills.
  static unit_record& target(int x = 10, int y = 14) {
    unit_record& t = gen::add_unit(60, 3, x, y);
    t.health = t.max_health = 10000;
    // The occupancy plane holds the slot plus one, hence 61 for slot 60. Tests that add a unit by
    // hand and want a shot to find it on its cell fill this in themselves.
    occupancy_plane[t.cell] = 61;
    return t;
  }
  static void open_group_panel_window() {
    // Just a number that is not null; no real window stands behind it.
    floating_windows[1].hwnd = reinterpret_cast<plat::Hwnd>(std::uintptr_t(0xF001));
  }
};

TEST_F(CombatFire, HitChanceByWeaponAndDistance) {
  struct chance_case {
    int kind, cells, chance;
  };
  // The last rows cover kinds with no chance to roll for: dynamite and the blunderbuss work
  // without a hit roll, and 0 and 12 are no ranged weapon. All give 0.
  const chance_case cases[] = {
      {weapon::musket, 0, 90},
      {weapon::musket, 2, 74},
      {weapon::musket, 4, 52},
      {weapon::musket, 6, 36},
      {weapon::bow, 0, 90},
      {weapon::bow, 1, 70},
      {weapon::bow, 4, 47},
      {weapon::bow, 10, 25},
      {weapon::pistol, 1, 90},
      {weapon::pistol, 3, 66},
      {weapon::pistol, 5, 40},
      {weapon::pistol, 8, 28},
      {weapon::axe, 1, 90},
      {weapon::axe, 2, 80},
      {weapon::axe, 3, 70},
      {weapon::axe, 4, 50},
      {weapon::thrown, 1, 90},
      {weapon::thrown, 2, 74},
      {weapon::bone, 3, 64},
      {weapon::bone, 4, 44},
      {weapon::dynamite, 1, 0},
      {weapon::blunderbuss, 1, 0},
      {0, 1, 0},
      {12, 1, 0},
  };
  target();
  for (const chance_case& c : cases) {
    unit_record& s = shooter(c.kind);
    // The target stays four cells away throughout; only this field changes. An axe at 1 gives 90
    // although the two units stand further apart.
    s.approach_state = std::uint8_t(c.cells);
    EXPECT_EQ(hit_chance(2, 60, false), c.chance) << "kind " << c.kind << " at " << c.cells;
  }
}

TEST_F(CombatFire, EachModifierOnce) {
  struct modifier_case {
    const char* name;
    void (*set)(unit_record& s, unit_record& t);
    int chance;  // a musket at 4 cells: 52 without modifiers
  };
  // Each row differs from the plain 52 by its own modifier alone, such as 20 off for the rabbit
  // foot or 5 more for each shot already aimed at this target. Being in a building protects the
  // target only from a shooter outside one, so with both inside the 52 is back. The health rows
  // sit just under the limits of a full health of 100: 49 costs 20, 24 costs 40.
  const modifier_case cases[] = {
      {"none", [](unit_record&, unit_record&) {}, 52},
      {"the target's rabbit foot", [](unit_record&, unit_record& t) { t.equip_bits = equip::rabbit_foot; }, 32},
      {"the shooter's spectacles", [](unit_record& s, unit_record&) { s.equip_bits = equip::spectacles; }, 62},
      {"musket precision", [](unit_record& s, unit_record&) { s.equip_bits = equip::musket_precision; }, 72},
      {"an aimed volley", [](unit_record& s, unit_record&) { s.order_code = 49; }, 72},
      {"the target in a building", [](unit_record&, unit_record&) { gen::set_tile(10, 14, 433); }, 32},
      {"both in buildings",
       [](unit_record&, unit_record&) {
         gen::set_tile(10, 14, 433);
         gen::set_tile(10, 10, 433);
       },
       52},
      {"one aimed shot", [](unit_record& s, unit_record&) { s.order_target2 = 1; }, 57},
      {"two aimed shots", [](unit_record& s, unit_record&) { s.order_target2 = 2; }, 62},
      {"a fine shot", [](unit_record& s, unit_record&) { s.shooting_store = 15; }, 67},
      {"a good shot", [](unit_record& s, unit_record&) { s.shooting_store = 35; }, 62},
      {"a fair shot", [](unit_record& s, unit_record&) { s.shooting_store = 55; }, 57},
      {"training counts", [](unit_record& s, unit_record&) { s.shooting_training = 50; }, 67},
      {"a poor shot", [](unit_record& s, unit_record&) { s.shooting_store = 90; }, 32},
      {"under half health", [](unit_record& s, unit_record&) { s.health = 49; }, 32},
      {"under a quarter", [](unit_record& s, unit_record&) { s.health = 24; }, 12},
  };
  for (const modifier_case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh map takes away the building tiles of earlier rows.
    gen::build_map(W, H);
    unit_record& s = shooter(weapon::musket);
    s.approach_state = 4;
    unit_record& t = target();
    c.set(s, t);
    EXPECT_EQ(hit_chance(2, 60, false), c.chance);
  }
  // Cover on the shot's own line.
  unit_record& s = shooter(weapon::bow);
  // A bow at 4 cells has 47 by itself. Passing true for cover takes 20 off, and the precision item
  // without cover adds 20.
  s.approach_state = 4;
  target();
  EXPECT_EQ(hit_chance(2, 60, true), 47 - 20);
  s.equip_bits = equip::bow_precision;
  EXPECT_EQ(hit_chance(2, 60, false), 67);
}

TEST_F(CombatFire, ACoverTileOnTheLineCostsAFirearmItsChance) {
  // A musket at 4 cells, 52, and a roll of 40: a hit in the open, a miss
  // past a cover wall on the line.
  for (const bool cover : {false, true}) {
    gen::build_map(W, H);
    // The tile has to bring the 52 down to 40 or less for the roll to miss; the 20 points cover
    // costs the bow in the test above would leave 32.
    if (cover) gen::set_tile(10, 12, 412);
    shooter(weapon::musket).approach_state = 4;
    unit_record& t = target();
    set_draws({{100, 50}, {100, 40}});  // no misfire; a roll of 40
    fire_at_target(2);
    EXPECT_EQ(t.health < 10000, !cover) << cover;
  }
}

TEST_F(CombatFire, GenericSoldiersHitHalfAsOften) {
  struct half_case {
    int roster, roll;
    bool hits;
  };
  // A roll hits when it is below the chance, not when it equals it: with 52, 51 hits and 52
  // misses. Roster 50 is a generic soldier, whose chance is halved to 26, so the limit moves to
  // between 25 and 26.
  for (const half_case& c : {half_case{10, 51, true}, {10, 52, false}, {50, 25, true}, {50, 26, false}}) {
    unit_record& s = shooter(weapon::musket);
    s.roster_id = std::uint8_t(c.roster);
    s.approach_state = 4;  // 52
    unit_record& t = target();
    set_draws({{100, 50}, {100, c.roll}});
    fire_at_target(2);
    EXPECT_EQ(t.health < 10000, c.hits) << c.roster << " rolls " << c.roll;
    // The shot counts as aimed whether it hit or not, and raises the chance of the next one at the
    // same target by 5.
    EXPECT_EQ(s.order_target2, 1);  // one aimed shot at this target
  }
}

TEST_F(CombatFire, DamageRows) {
  struct damage_case {
    const char* name;
    int kind, sprite;
    std::uint32_t equipment;
    int order;
    std::vector<std::pair<int, int>> draws;  // after the misfire draw of a firearm
    int damage;
  };
  // The first draw of each row is a hit roll of 0, the second decides between a heavy and a light
  // wound; for a pistol 29 is still heavy and 30 is light. A volley draws once more and adds that
  // to 50: 200 + 50 + 7 = 257. The damage items add a fixed amount, 250 for the musket's and the
  // axe's, 100 for the bow's. Sprite 32 without its silver pistol hits but does no damage, so its
  // row has no wound draw.
  const damage_case cases[] = {
      {"a musket, a heavy wound", weapon::musket, 24, 0, 0, {{100, 0}, {100, 10}}, 500},
      {"a musket, a light one", weapon::musket, 24, 0, 0, {{100, 0}, {100, 50}}, 200},
      {"a musket with the shot item", weapon::musket, 24, equip::shot_damage, 0, {{100, 0}, {100, 50}}, 450},
      {"a musket volley", weapon::musket, 24, 0, 49, {{100, 0}, {100, 50}, {50, 7}}, 257},
      {"a pistol, heavy", weapon::pistol, 24, 0, 0, {{100, 0}, {100, 29}}, 250},
      {"a pistol, light", weapon::pistol, 24, 0, 0, {{100, 0}, {100, 30}}, 100},
      {"a pistol of sprite 44", weapon::pistol, 44, 0, 0, {{100, 0}, {100, 30}}, 350},
      {"sprite 32 without the silver pistol", weapon::pistol, 32, 0, 0, {{100, 0}}, 0},
      {"sprite 32 with it", weapon::pistol, 32, equip::silver_pistol, 0, {{100, 0}, {100, 30}}, 200},
      {"a bow", weapon::bow, 24, 0, 0, {{100, 0}, {100, 30}}, 50},
      {"a bow with its damage item", weapon::bow, 24, equip::bow_damage, 0, {{100, 0}, {100, 30}}, 150},
      {"a knife", weapon::thrown, 24, 0, 0, {{100, 0}, {100, 10}}, 125},
      {"a bone", weapon::bone, 24, 0, 0, {{100, 0}, {100, 30}}, 50},
      {"an axe", weapon::axe, 24, 0, 0, {{100, 0}, {100, 30}}, 1100},
      {"an axe with its damage item", weapon::axe, 24, equip::axe_damage, 0, {{100, 0}, {100, 30}}, 1350},
  };
  for (const damage_case& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    unit_record& s = shooter(c.kind, 10, 10);
    s.sprite_code = std::uint8_t(c.sprite);
    s.equip_bits = c.equipment;
    s.order_code = std::uint8_t(c.order);
    s.approach_state = 1;
    // Axe rows need it, since an axe thrower with none left does no damage; the other weapons
    // ignore it.
    s.inventory[0] = 16;  // an axe to throw
    unit_record& t = target(10, 11);
    std::vector<std::pair<int, int>> draws = c.draws;
    // Only the musket and the pistol can misfire, so only they draw before the hit roll. Adding
    // the draw for a bow would make 50 its hit roll and 0 its wound. A 50 is no misfire.
    if (c.kind == weapon::musket || c.kind == weapon::pistol) draws.insert(draws.begin(), {100, 50});
    set_draws(draws);
    fire_at_target(2);
    EXPECT_EQ(10000 - t.health, c.damage);
  }
  // Three shots in a hundred are deadly whatever the damage.
  shooter(weapon::musket).approach_state = 1;
  unit_record& t = target(10, 11);
  // The third draw is the one that otherwise picks the wound; 0, 1 and 2 kill outright, so 2 is
  // the highest deadly value. Even a target with 10000 health falls to 0 and gets status 2, dead.
  set_draws({{100, 50}, {100, 0}, {100, 2}});
  fire_at_target(2);
  EXPECT_EQ(t.health, 0);
  EXPECT_EQ(t.status, 2);
}

TEST_F(CombatFire, AMisfireHurtsTheShooterAndLosesTheShot) {
  unit_record& s = shooter(weapon::musket);
  s.approach_state = 1;
  unit_record& t = target(10, 11);
  // A 4 is a misfire, and the second draw is the harm to the shooter: 100 - 7 = 93. No hit roll
  // follows, so the target keeps its health.
  set_draws({{100, 4}, {10, 7}});
  fire_at_target(2);
  EXPECT_EQ(s.health, 93);
  EXPECT_EQ(t.health, 10000);
}

TEST_F(CombatFire, AWallStopsTheShotWhereTheSightStopped) {
  gen::set_tile(10, 11, gen::wall_tile);  // beside the shooter: looked over
  gen::set_tile(10, 12, gen::wall_tile);  // stops the shot
  const std::int32_t stop = cell(10, 12);
  sight_owner_plane[stop] = 1;  // seen, and in view
  // In a network game the mark must also go out as a message, which is checked below.
  network_mode = 2;
  unit_record& s = shooter(weapon::musket);
  s.approach_state = 4;
  unit_record& t = target();
  // Only the misfire is scripted: the blocked line settles the shot before any hit roll.
  set_draws({{100, 50}});
  fire_at_target(2);
  EXPECT_EQ(t.health, 10000);
  EXPECT_EQ(s.alert, 1);
  EXPECT_EQ(overlay_plane[stop], 104);  // the shot's mark
  EXPECT_EQ(overlay_animation_active, 1);
  EXPECT_EQ(visibility_plane[stop], 70 + 71);
  bool told = false;
  // Messages of other types may be sent as well and are passed over. If several of type 135 went
  // out, the last one counts.
  for (const sent_message& m : sent_messages())
    if (m.type == 135) told = m.words() == std::vector<int>{104, stop};
  EXPECT_TRUE(told);
  // Somebody on the cell where the sight stopped takes the shot instead.
  network_mode = 0;
  overlay_plane[stop] = 0;
  gen::set_tile(10, 12, gen::grass_tile);
  // The second half uses column 11, with the same two walls in a row, so nothing left over in
  // column 10 plays a part.
  gen::set_tile(11, 12, gen::wall_tile);
  gen::set_tile(11, 11, gen::wall_tile);
  unit_record& s2 = shooter(weapon::musket, 11, 10);
  s2.approach_state = 4;
  gen::add_unit(60, 3, 11, 14).health = 10000;
  unit_record& stander = gen::add_unit(61, 3, 11, 12);
  stander.health = stander.max_health = 10000;
  // Slot 61 plus one. The wall still ends the line of sight here, and this entry is how the shot
  // finds somebody on that cell.
  occupancy_plane[cell(11, 12)] = 62;
  sight_owner_plane[cell(11, 12)] = 1;
  // A misfire draw and a wound draw, with no hit roll between them: whoever stands where the sight
  // stopped is hit for certain. A 50 is a musket's light wound, 200.
  set_draws({{100, 50}, {100, 50}});
  fire_at_target(2);
  EXPECT_EQ(stander.health, 10000 - 200);
  EXPECT_EQ(stander.hit_flash, 110);
  EXPECT_EQ(stander.change_bits & 0x0002, 0x0002);
}

TEST_F(CombatFire, MissCellsBesideTheTarget) {
  struct miss_case {
    int x, y, draw;
    int cell_x, cell_y;  // -1: off the map
  };
  // The draw picks the cell above, to the left or to the right of the target; the cell below is
  // not among them. The second row of cases puts the target on the map's edge, where the picked
  // cell would lie outside and -1 comes back instead of a cell from the neighbouring row.
  const miss_case cases[] = {
      {10, 14, 0, 10, 13}, {10, 14, 1, 9, 14}, {10, 14, 2, 11, 14},
      {10, 0, 0, -1, -1},  {0, 14, 1, -1, -1}, {W - 1, 14, 2, -1, -1},
  };
  for (const miss_case& c : cases) {
    gen::add_unit(60, 1, c.x, c.y);
    set_draws({{3, c.draw}});
    EXPECT_EQ(miss_cell(60), c.cell_x < 0 ? -1 : cell(c.cell_x, c.cell_y)) << c.x << "," << c.y << " " << c.draw;
  }
  // A missed shot that falls back on the shooter's own cell hurts nobody.
  unit_record& s = shooter(weapon::musket, 10, 10);
  s.approach_state = 0;
  // Slot 2 plus one, the shooter himself. With the target right below him, draw 0 picks his own
  // cell, so without an exception he would shoot himself.
  occupancy_plane[cell(10, 10)] = 3;
  target(10, 11);
  // No misfire, then a 95 that misses even the best chance of 90, then 0 for the cell above the
  // target.
  set_draws({{100, 50}, {100, 95}, {3, 0}});
  fire_at_target(2);
  EXPECT_EQ(s.health, 100);
  EXPECT_EQ(miss_cell(199), -1);
}

TEST_F(CombatFire, TheBlunderbussConeHurtsFriendAndFoe) {
  unit_record& s = shooter(weapon::blunderbuss, 10, 10);
  s.facing = 8;  // north
  // Facing north the spread takes one cell in the first row, three in the second and four in the
  // third. The last row is not centred: from x = 10 it reaches from 8 to 11, so (12, 7) is left
  // out.
  const int cone[8][2] = {{10, 9}, {9, 8}, {10, 8}, {11, 8}, {8, 7}, {9, 7}, {10, 7}, {11, 7}};
  for (int i = 0; i < 8; ++i) {
    // Sides alternate between the player's and the shooter's own, and both must lose the same 500.
    unit_record& u = gen::add_unit(60 + i, i % 2 == 0 ? 0 : 1, cone[i][0], cone[i][1]);
    u.health = u.max_health = 1000;
    occupancy_plane[cell(cone[i][0], cone[i][1])] = std::uint8_t(61 + i);
  }
  // In the second row of the cone, but one cell beyond its right edge.
  unit_record& beside = gen::add_unit(70, 0, 12, 8);
  beside.health = beside.max_health = 1000;
  occupancy_plane[cell(12, 8)] = 71;
  level_counter_2 = 9;
  fire_at_target(2);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(unit(60 + i).health, 500) << i;
  EXPECT_EQ(beside.health, 1000);
  EXPECT_EQ(s.health, 100);
}

TEST_F(CombatFire, ReloadNeedAndCap) {
  struct reload_case {
    const char* name;
    int roster, order, kind, counter, firing, need_draw;
    std::uint32_t equipment;
    int after;  // 0: it fired
  };
  // A step adds to the counter first and compares afterwards. A hero needs 50 plus the draw, and a
  // step adds 2: from 48 he reaches 50 and fires on a draw of 0, but on a draw of 1 he needs 51
  // and stays at 50. Rapid fire adds 3, so 47 is enough. A generic soldier needs 90 plus the draw.
  // Without a shot the counter stops at 60 for a hero and 100 for a soldier, the most the draw can
  // ask for and one more.
  const reload_case cases[] = {
      {"a hero loaded fires", 10, 0, weapon::musket, 48, 1, 0, 0, 0},
      {"a hero one short", 10, 0, weapon::musket, 48, 1, 1, 0, 50},
      {"nothing to shoot at: held at the cap", 10, 0, weapon::musket, 59, 0, 0, 0, 60},
      {"rapid fire", 10, 0, weapon::musket, 47, 1, 0, equip::rapid_fire, 0},
      {"a bow reloads by 4", 10, 0, weapon::bow, 10, 0, 0, 0, 14},
      {"a quick bow by 5", 10, 0, weapon::bow, 10, 0, 0, equip::rapid_bow, 15},
      {"a soldier needs 90 and more", 50, 0, weapon::musket, 88, 1, 0, 0, 0},
      {"a soldier one short", 50, 0, weapon::musket, 88, 1, 1, 0, 90},
      {"a soldier's cap", 50, 0, weapon::musket, 99, 0, 0, 0, 100},
      {"no weapon: nothing fires", 10, 0, 0, 58, 1, 0, 0, 0},
  };
  for (const reload_case& c : cases) {
    SCOPED_TRACE(c.name);
    unit_record& s = shooter(c.kind);
    s.roster_id = std::uint8_t(c.roster);
    s.order_code = std::uint8_t(c.order);
    s.firing_step = std::uint8_t(c.counter);
    s.equip_bits = c.equipment;
    s.target_unit = no_unit;  // a shot at nobody resolves nothing
    set_draws({{10, c.need_draw}});
    step_unit(2, c.firing);
    EXPECT_EQ(s.firing_step, c.after);
  }
}

TEST_F(CombatFire, TheVolleyFiresTogether) {
  for (int s = 2; s <= 4; ++s) {
    unit_record& u = gen::add_unit(s, 0, 5 + s, 10);
    u.weapon_kind = weapon::musket;
    // Order 49 is a volley still loading; a member that is loaded changes to 50 and waits.
    u.order_code = 49;
    u.target_unit = no_unit;
    // Loading goes by 2 a step and is done at 100, so 96 takes two steps and slot 4, starting from
    // 94, takes three.
    u.firing_step = 96;
  }
  unit(4).firing_step = 94;  // a step behind
  const auto step_all = [] {
    for (int s = 2; s <= 4; ++s) step_unit(s, 1);
  };
  step_all();
  step_all();  // 2 and 3 are loaded (50); 4 loads on
  EXPECT_EQ(unit(2).order_code, 50);
  EXPECT_EQ(unit(3).order_code, 50);
  EXPECT_EQ(unit(4).order_code, 49);
  EXPECT_EQ(unit(4).firing_step, 98);
  // Slots 2 and 3 are stepped before slot 4 and still see it loading, so they wait one step more
  // although it is ready by the end of this one. Their counters run on past 100 meanwhile.
  step_all();  // 2 and 3 wait for 4, which is loaded now
  EXPECT_EQ(unit(4).order_code, 50);
  EXPECT_EQ(unit(2).firing_step, 102);
  EXPECT_EQ(unit(2).order_code, 50);
  // Slot 2 fires first and goes back to 49 at once. That must not make slots 3 and 4, stepped
  // after it, take it for a member still loading and hold their fire.
  step_all();  // nobody loads any more: all fire together
  for (int s = 2; s <= 4; ++s) {
    EXPECT_EQ(unit(s).firing_step, 0) << s;
    EXPECT_EQ(unit(s).order_code, 49) << s;
  }
}

TEST_F(CombatFire, AnAxeIsThrownFetchedOrNotThrownAtAll) {
  unit_record& s = shooter(weapon::axe, 10, 10);
  s.approach_state = 2;
  s.inventory[3] = 16;
  target(10, 12);
  // A hit roll and a wound, with no misfire draw for an axe.
  set_draws({{100, 0}, {100, 50}});
  fire_at_target(2);
  EXPECT_EQ(s.inventory[3], 0);
  EXPECT_EQ(item_plane[cell(10, 12)], 16);  // where it struck
  EXPECT_EQ(s.action, 2);                   // it goes to pick it up
  EXPECT_EQ(path_target_cell, cell(10, 12));
  // Without an axe left: no throw (and a throw resolved then hurts nobody).
  unit_record& t = target(10, 12);
  // Removes the axe lying there from the first throw, so that none is left on the map or in the
  // inventory.
  gen::set_item(10, 12, 0);
  set_draws({{100, 0}, {100, 50}});
  fire_at_target(2);
  EXPECT_EQ(t.health, 10000);
  // 60 is above the highest need of a hero, 59, so he is loaded whatever is drawn and only the
  // missing axe can keep him from throwing.
  s.firing_step = 60;
  calls.clear();
  step_unit(2, 1);
  EXPECT_EQ(launched(3), 0);
  s.inventory[0] = 16;
  s.firing_step = 60;
  step_unit(2, 1);
  EXPECT_EQ(launched(3), 1);
}

TEST_F(CombatFire, DynamiteIsThrownAtTheTargetsCell) {
  unit_record& s = shooter(weapon::dynamite, 10, 10);
  // Two sticks in separate slots: the throw uses the one in the lower slot, and the other keeps
  // the weapon at dynamite for one more turn.
  s.inventory[1] = 24;
  s.inventory[5] = 24;
  target(12, 12);
  s.firing_step = 60;
  step_unit(2, 1);
  EXPECT_EQ(launched(5), 1);
  EXPECT_EQ(throw_target_cell, cell(12, 12));
  EXPECT_EQ(s.inventory[1], 0);
  EXPECT_EQ(s.weapon_kind, weapon::dynamite);
  s.firing_step = 60;
  step_unit(2, 1);
  EXPECT_EQ(launched(5), 1);
  EXPECT_EQ(s.weapon_kind, weapon::musket);  // the last stick is gone
  // On level 16 the unit of roster 42 throws dynamite from its musket.
  level_number = 16;
  unit_record& d = shooter(weapon::musket, 10, 10);
  d.roster_id = 42;
  target(14, 10);
  d.firing_step = 60;
  // Forgets the launches counted so far, so the 1 below belongs to this throw alone.
  calls.clear();
  step_unit(2, 1);
  EXPECT_EQ(launched(5), 1);
  EXPECT_EQ(throw_target_cell, cell(14, 10));
}

TEST_F(CombatFire, TheReloadGaugeAtEachFifth) {
  struct gauge_case {
    int counter;
    int percent;  // -1 not drawn
  };
  open_group_panel_window();
  // With a need of 59 the fifths fall, in whole numbers, on 11, 23, 35 and 47. The gauge is drawn
  // only on the step that reaches or passes one: 10 goes to 12 and draws 20 percent, while 11 was
  // already there and its step to 13 draws nothing. 56 goes to 58, short of the full 59.
  for (const gauge_case& c : {gauge_case{10, 20}, {11, -1}, {22, 40}, {34, 60}, {46, 80}, {56, -1}, {0, -1}}) {
    unit_record& u = gen::add_unit(3, 0, 10, 10);
    u.weapon_kind = weapon::musket;
    u.roster_id = 10;
    u.firing_step = std::uint8_t(c.counter);
    calls.clear();
    set_draws({{10, 9}});  // need 59
    step_unit(3, 0);
    const std::string want = "draw_member_reload(3," + std::to_string(c.percent) + ")";
    EXPECT_EQ(called(want), c.percent < 0 ? 0 : 1) << c.counter;
    // Apart from the expected drawing no other call may have been recorded.
    EXPECT_EQ(int(calls.size()) - (c.percent < 0 ? 0 : 1), 0) << c.counter;
  }
  // The shot itself starts the gauge again at 0.
  unit_record& u = gen::add_unit(3, 0, 10, 10);
  u.weapon_kind = weapon::musket;
  // The step brings it to 60, well over the need of 50, so it fires and the counter returns to 0.
  u.firing_step = 58;
  u.target_unit = no_unit;
  calls.clear();
  set_draws({{10, 0}});
  step_unit(3, 1);
  EXPECT_EQ(called("draw_member_reload(3,0)"), 1);
  // Another player's member shows nothing here.
  network_mode = 2;
  u.owner = 1;
  // The same count that drew 20 percent in the first row. Now the owner is another player, so
  // nothing is drawn, but the change bit is still set on the unit.
  u.firing_step = 10;
  calls.clear();
  step_unit(3, 0);
  EXPECT_EQ(called("draw_member_reload(3,20)"), 0);
  EXPECT_EQ(u.change_bits & 0x400, 0x400);
}

TEST_F(CombatFire, WeaponRangeWithEachRangeItem) {
  struct range_case {
    int kind;
    std::uint32_t equipment;
    int range;
  };
  // A range item works only with its own weapon: the musket's does nothing for kind 9. Kinds
  // without a range of their own get 1 cell, which is close combat, not 0.
  const range_case cases[] = {
      {weapon::axe, 0, 3},
      {weapon::axe, equip::axe_range, 8},
      {weapon::thrown, 0, 4},
      {weapon::pistol, 0, 4},
      {weapon::pistol, equip::silver_pistol, 8},
      {weapon::musket, 0, 7},
      {weapon::musket, equip::musket_range, 12},
      {weapon::bow, 0, 8},
      {weapon::bow, equip::bow_range, 13},
      {weapon::bone, 0, 4},
      {weapon::blunderbuss, 0, 4},
      {weapon::dynamite, 0, 4},
      {0, 0, 1},
      {9, equip::musket_range, 1},
      {255, 0, 1},
  };
  for (const range_case& c : cases) {
    // The side makes no difference to the range.
    for (const int side : {0, 1}) {
      unit_record& u = gen::add_unit(5, side, 3, 3);
      u.weapon_kind = std::uint8_t(c.kind);
      u.equip_bits = c.equipment;
      EXPECT_EQ(weapon_range(5), c.range) << c.kind << " side " << side;
    }
  }
  // Numbers outside the unit table get the same 1 as an unarmed unit.
  for (const int bad : {-1, 150, 255}) EXPECT_EQ(weapon_range(bad), 1);
}

TEST_F(CombatFire, ShotsAtNobody) {
  unit_record& s = shooter(weapon::musket);
  for (const int bad : {150, 199, 255}) {
    s.target_unit = std::uint8_t(bad);
    // An unchanged generator shows that the target is checked before the misfire draw, the first
    // thing a musket shot would take from it.
    const std::uint32_t state = random_state();
    fire_at_target(2);
    EXPECT_EQ(random_state(), state) << bad;  // nothing drawn, nothing done
    EXPECT_EQ(hit_chance(2, bad, false), 0);
  }
  for (const int bad : {-1, 150}) {
    // Here the shooter itself is no slot of the table; the calls must return without touching a
    // unit, and two of them have no result to compare.
    fire_at_target(bad);
    EXPECT_FALSE(misfire_check(bad));
    blunderbuss_spread(bad);
  }
}

}  // namespace
