// The pixels of one step: the base by kind, then exactly one adjustment.
#include "movement_fixture.h"

namespace {

using Speed = Movement;

// One row of a speed table: the sprite that picks the base speed, a hook that prepares the unit,
// and the pixels expected on both axes.
struct speed_case {
  const char* name;
  std::uint8_t sprite;
  // A plain function pointer, so the tables' lambdas can capture nothing; they change the unit
  // they are handed, or globals and the map directly.
  void (*set)(unit_record&);
  int want;
};

// For rows that need no preparation: the loops call the hook unchecked, so a null one would crash.
void nothing(unit_record&) {}

// Action 10 adds 4 to the kind's base: 3 + 4 = 7 for sprite 24, 7 + 4 = 11 for 22.
TEST_F(Speed, BaseByKind) {
  const speed_case cases[] = {
      {"person 0", 0, nothing, 3},
      {"12", 12, nothing, 3},
      {"24 soldier", 24, nothing, 3},
      {"45", 45, nothing, 3},
      {"31, not listed", 31, nothing, 3},
      {"32, not listed", 32, nothing, 3},
      {"53, above 52", 53, nothing, 3},
      {"4", 4, nothing, 4},
      {"11 native", 11, nothing, 4},
      {"18", 18, nothing, 4},
      {"27", 27, nothing, 4},
      {"30", 30, nothing, 4},
      {"46", 46, nothing, 4},
      {"52", 52, nothing, 4},
      {"22 eagle", 22, nothing, 7},
      {"23 raccoon", 23, nothing, 8},
      {"38 wolf", 38, nothing, 8},
      {"35 bat", 35, nothing, 5},
      {"19 bear chasing", 19, [](unit_record& u) { u.action = 4; }, 5},
      {"19 bear walking", 19, [](unit_record& u) { u.action = 1; }, 3},
      {"34 chasing", 34, [](unit_record& u) { u.action = 4; }, 5},
      {"37 wolf chasing", 37, [](unit_record& u) { u.action = 4; }, 5},
      {"37 wolf idle", 37, nothing, 3},
      {"20 beaver startled", 20, [](unit_record& u) { u.alert = 2; }, 4},
      {"20 beaver calm", 20, nothing, 2},
      {"21 deer alert 1", 21, [](unit_record& u) { u.alert = 1; }, 2},
      {"into a building: + 4", 24, [](unit_record& u) { u.action = 10; }, 7},
      {"an eagle into a building", 22, [](unit_record& u) { u.action = 10; }, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Slot 0 is reused, so placing the unit has to clear what the last row set: "37 wolf idle"
    // expects 3 straight after a row that left action 4.
    unit_record& u = unit_at_pixel(0, 2, 250, 250, c.sprite);
    c.set(u);
    // No row expects 99, so an axis left unwritten fails.
    move_step_x = move_step_y = 99;
    set_move_speed(0);
    EXPECT_EQ(move_step_x, c.want);
    EXPECT_EQ(move_step_y, c.want);
  }
}

// Computing the speed also changes the unit: the first call uses alert 2 and clears it, so a
// second call in the same step would already give the calm speed.
TEST_F(Speed, AStartledBeaverCalmsDownAfterOneStep) {
  unit_record& u = unit_at_pixel(0, 2, 250, 250, 20);
  u.alert = 2;
  set_move_speed(0);
  EXPECT_EQ(move_step_x, 4);
  EXPECT_EQ(u.alert, 0);
  set_move_speed(0);
  EXPECT_EQ(move_step_x, 2);
}

// Sprite 24 starts from 3. Where two rules apply, the result shows which one wins and that the
// other adds nothing.
TEST_F(Speed, OneAdjustmentTheFirstThatApplies) {
  // The unit of slot 0 stands on cell (10, 10); slot 1 is present.
  const speed_case cases[] = {
      {"captive with its captor present", 24,
       [](unit_record& u) {
         u.ai_mode = 3;
         u.leader_slot = 1;
       },
       2},
      {"chased, its leader present, in snow", 24,
       [](unit_record& u) {
         // Leader and snow would each take one pixel; 2 rather than 1 shows they do not add up.
         u.ai_mode = 1;
         u.leader_slot = 1;
         terrain_variant = 1;
       },
       2},
      {"leading a unit", 24, [](unit_record& u) { u.speed_flag = 1; }, 2},
      {"leading, with plates", 24,
       [](unit_record& u) {
         u.speed_flag = 1;
         u.equip_bits = 0x80;
       },
       2},
      {"snow", 24, [](unit_record&) { terrain_variant = 1; }, 2},
      {"snow with snowshoes", 24,
       [](unit_record& u) {
         terrain_variant = 1;
         u.equip_bits = 0x100;
       },
       3},
      {"snow, snowshoes and plates: the snow rule alone", 24,
       [](unit_record& u) {
         // Snowshoes cancel the snow's loss, yet snow still counts as the rule that applied, so
         // the plates (0x80) take nothing.
         terrain_variant = 1;
         u.equip_bits = 0x180;
       },
       3},
      {"snow and plates: one pixel once", 24,
       [](unit_record& u) {
         terrain_variant = 1;
         u.equip_bits = 0x80;
       },
       2},
      {"snow in a cave: the cave rule", 24,
       [](unit_record& u) {
         // Underground, neither the snow's - 1 nor the downhill + 2 is applied, so the base 3
         // stays.
         terrain_variant = 1;
         underground = 1;
         u.height_step = 1;
       },
       3},
      {"plates", 24, [](unit_record& u) { u.equip_bits = 0x80; }, 2},
      {"rough ground 84", 24, [](unit_record&) { gen::set_tile(10, 10, 84); }, 2},
      {"rough ground 144", 24, [](unit_record&) { gen::set_tile(10, 10, 144); }, 2},
      {"tile 145", 24, [](unit_record&) { gen::set_tile(10, 10, 145); }, 3},
      {"rough ground in a cave", 24,
       [](unit_record&) {
         gen::set_tile(10, 10, 84);
         underground = 1;
       },
       3},
      {"health below a quarter", 24,
       [](unit_record& u) {
         // A quarter of 100 is 25: 24 slows the unit, and exactly 25 in the next row does not.
         u.health = 24;
         u.max_health = 100;
       },
       2},
      {"health at a quarter", 24,
       [](unit_record& u) {
         u.health = 25;
         u.max_health = 100;
       },
       3},
      {"swimming", 24, [](unit_record& u) { u.skill_active[10] = 2; }, 2},
      {"on land, able to swim", 24, [](unit_record& u) { u.skill_active[10] = 1; }, 3},
      {"smoke 255", 24, [](unit_record&) { gen::set_overlay(10, 10, 255); }, 2},
      {"overlay 254", 24, [](unit_record&) { gen::set_overlay(10, 10, 254); }, 2},
      {"overlay 253", 24, [](unit_record&) { gen::set_overlay(10, 10, 253); }, 3},
      {"plates downhill: no slope", 24,
       [](unit_record& u) {
         // The plates come before the slope: 3 - 1 = 2, not 3 - 1 + 2 = 4.
         u.equip_bits = 0x80;
         u.height_step = 1;
       },
       2},
      {"downhill", 24, [](unit_record& u) { u.height_step = 1; }, 5},
      {"uphill", 24, [](unit_record& u) { u.height_step = -1; }, 1},
      {"a bear chasing uphill", 19,
       [](unit_record& u) {
         // The slope works on the chasing base: 5 - 2 = 3.
         u.action = 4;
         u.height_step = -1;
       },
       3},
      {"cave tile 408", 24,
       [](unit_record&) {
         underground = 1;
         gen::set_tile(10, 10, 408);
       },
       2},
      {"cave tile 432", 24,
       [](unit_record&) {
         underground = 1;
         gen::set_tile(10, 10, 432);
       },
       2},
      {"cave tile 433", 24,
       [](unit_record&) {
         underground = 1;
         gen::set_tile(10, 10, 433);
       },
       3},
      {"never below 1: a calm beaver uphill", 20, [](unit_record& u) { u.height_step = -1; }, 1},
      {"never below 1: a calm beaver with plates", 20, [](unit_record& u) { u.equip_bits = 0x80; }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows alter the tile or overlay under the unit, so each starts on a fresh map.
    gen::build_map(W, H);
    underground = 0;
    terrain_variant = 0;
    gen::add_unit(1, 0, 2, 2);
    unit_record& u = unit_at_pixel(0, 0, 250, 250, c.sprite);
    // The hook runs after the unit is placed, so that placing cannot overwrite its settings.
    c.set(u);
    set_move_speed(0);
    // For the calm beaver, uphill gives 2 - 2 = 0, raised to 1; plates give 2 - 1 = 1 without
    // needing the floor.
    EXPECT_EQ(move_step_x, c.want);
    EXPECT_EQ(move_step_y, c.want);
  }
  // These globals outlive the test, so they are put back whichever row comes last.
  underground = 0;
  terrain_variant = 0;
}

TEST_F(Speed, ACaptiveWhoseCaptorIsGoneIsFree) {
  struct {
    const char* name;
    std::uint8_t leader;
    std::uint8_t leader_status;
  } cases[] = {{"captor gone", 1, 1}, {"no captor (199)", 199, 0}, {"captor number past the table", 180, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    // Slot 1 is gone only in the first case; in the others it is present, but the captive's leader
    // number does not point to it.
    gen::add_unit(1, 0, 2, 2).status = c.leader_status;
    unit_record& u = unit_at_pixel(0, 3, 250, 250);
    u.ai_mode = 3;
    u.leader_slot = c.leader;
    u.height_step = 1;  // no other rule is tried in this step
    // Freeing the captive uses up this step's one adjustment: ai_mode drops to 0 and the speed
    // stays 3, without the slope's + 2.
    set_move_speed(0);
    EXPECT_EQ(u.ai_mode, 0);
    EXPECT_EQ(move_step_x, 3);
    set_move_speed(0);
    EXPECT_EQ(move_step_x, 5);  // free, it walks downhill like anyone
  }
}

}  // namespace
