// Skill charges and their recovery, the swimmer's fatigue, the barricade
// finished by its charge, learning by watching and the cancelling of the
// skills in force.
#include "combat/barricade.h"
#include "combat/skill_charge.h"
#include "combat/skill_learning.h"
#include "combat/skill_switches.h"
#include "missions/tutorial_state.h"
#include "tools/testfiles/movement_maps.h"
#include "skills_fixture.h"

namespace {

// Runs the recharge, barricade, teaching and cancelling functions on hand-built units and checks
// the record fields, map planes, globals and messages they leave behind. A test takes its units
// from hero(), which makes the listed skills known, every other one impossible to learn and all
// charges full, and then overwrites the fields its case depends on. Training bonuses, tutorial
// state and the footprint display are globals outside the unit record, so tests that use them set
// them before the call and mostly put them back afterwards.
class States : public Skills {};

TEST_F(States, EachSkillRecoversAtItsRate) {
  struct {
    int skill;
    int start;
    int expected;
  } cases[] = {
      // intelligence 60 + 20 training: 4; experience 45: 2; strength 70 + 10 training: 40 + 2.
      {medicine_skill, 50, 56},  {map_skill, 50, 56},   {wolves_skill, 50, 52},    {camouflage_skill, 50, 56},
      {tracking_skill, 50, 52},  {trap_skill, 50, 92},  {barricade_skill, 10, 52}, {bears_skill, 50, 52},
      {medicine_skill, 98, 100}, {trap_skill, 70, 100}, {dialect_skill, 50, 50},   {telescope_skill, 50, 50},
      {cannon_skill, 50, 50},    {eagle_skill, 50, 50}, {ambush_skill, 50, 50},    {raccoons_skill, 50, 50},
      {trap_skill, 150, 150},  // a charge a file brings above full stays as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    // Building slot 1 again for each case restores its skill states and charges, so only the skill
    // under test is known.
    unit_record& u = hero(1, 10, 10, {c.skill});
    u.intelligence = 60;
    intelligence_bonus[1] = 20;
    u.experience = 45;
    // The store counts downward: 30 stands for strength 70, so with 10 of training half of 80
    // gives trap and barricade their 40.
    u.strength_store = 30;
    u.strength_training = 10;
    u.skill_charge[c.skill] = std::uint8_t(c.start);
    u.skill_active[c.skill] = 1;
    recharge_skills(1, 0);
    // Gains stop at 100: trap from 70 would reach 70 + 42 = 112. Skills without a rate, such as
    // the dialect, keep 50 despite the experience.
    EXPECT_EQ(u.skill_charge[c.skill], c.expected);
    // Medicine and map are no longer "just used".
    const bool cleared = (c.skill == medicine_skill || c.skill == map_skill) && c.start < 100;
    EXPECT_EQ(u.skill_active[c.skill], cleared ? 0 : 1);
  }
  // The bonus is kept by slot, not in the unit record, so it is cleared to keep it from counting
  // for slot 1 in a later test.
  intelligence_bonus[1] = 0;
}

// Experience is a signed byte here as in the AI and melee: the byte 200 of a
// level file is -56, which gives no recovery and takes the rested swimmer's
// fatigue no lower than 0.
TEST_F(States, ExperienceBelowZeroAddsNothing) {
  unit_record& u = hero(1, 10, 10, {tracking_skill, swim_skill});
  u.experience = -56;
  u.strength_store = 30;  // 70: 14 off a call
  u.skill_charge[tracking_skill] = 50;
  u.skill_active[swim_skill] = 1;
  // For swimming this field counts fatigue, which rises in the water and falls on land, the
  // reverse of the charges that recover.
  u.skill_charge[swim_skill] = 5;
  recharge_skills(1, 0);
  // Read as an unsigned 200 the experience would add 10 and give 60; applied as a negative it
  // would take 2 and give 48.
  EXPECT_EQ(u.skill_charge[tracking_skill], 50);
  EXPECT_EQ(u.skill_charge[swim_skill], 0);
}

TEST_F(States, OnlySkillsTheUnitHasRecoverAndNegativeTrainingsAddNothing) {
  unit_record& u = hero(1, 10, 10, {trap_skill, medicine_skill});
  // Learnable is not yet known: the charge of 10 set below must stay as it is.
  u.skill_state[wolves_skill] = skill_learnable;
  u.strength_store = 30;  // 70
  u.strength_training = -40;
  u.intelligence = 60;
  intelligence_bonus[1] = -60;
  for (int k : {trap_skill, medicine_skill, wolves_skill}) u.skill_charge[k] = 10;
  u.experience = 45;
  recharge_skills(1, 0);
  // Letting the training of -40 count would leave strength 30 and add 15 instead of 35.
  EXPECT_EQ(u.skill_charge[trap_skill], 10 + 35 + 2);
  // The bonus of -60 would cancel the intelligence entirely; ignored, it leaves 60 / 20 = 3, plus
  // 2 for experience.
  EXPECT_EQ(u.skill_charge[medicine_skill], 10 + 3 + 2);
  EXPECT_EQ(u.skill_charge[wolves_skill], 10);
  intelligence_bonus[1] = 0;
}

TEST_F(States, ASwimmerTiresAndSinksTheCallAfterItsFatigueIsFull) {
  network_mode = 2;
  unit_record& u = hero(1, 10, 10, {swim_skill});
  u.strength_store = 30;  // strength 70: (100 - 70) / 15 = 2 a call
  u.skill_active[swim_skill] = 2;
  u.sink_depth = 15;
  u.skill_charge[swim_skill] = 96;
  u.selected = 1;
  selected_unit = 1;
  recharge_skills(1, 0);  // a decision: no swimming step
  EXPECT_EQ(u.skill_charge[swim_skill], 96);
  recharge_skills(1, 1);
  EXPECT_EQ(u.skill_charge[swim_skill], 98);
  recharge_skills(1, 1);
  EXPECT_EQ(u.skill_charge[swim_skill], 100);
  // Reaching 100 does not sink the swimmer in the same call. Sinking needs a call that already
  // starts with full fatigue.
  EXPECT_EQ(u.skill_active[swim_skill], 2);
  recharge_skills(1, 1);
  EXPECT_EQ(u.skill_active[swim_skill], 3);
  EXPECT_EQ(u.sink_depth, 0);
  EXPECT_EQ(u.selected, 0);
  EXPECT_EQ(selected_unit, no_unit);  // no selection left, not an animal's slot
  // Only the change of state is sent. The two calls that merely raised the fatigue send nothing,
  // so a single message is expected.
  EXPECT_EQ(sent(127), (std::vector<std::vector<int>>{{1, 10, 3, 100}}));
}

TEST_F(States, OnLandTheSwimmerRestsAndItsPermissionEndsWhenRested) {
  network_mode = 2;
  unit_record& u = hero(1, 10, 10, {swim_skill});
  u.strength_store = 30;  // 70: 14 off a call
  u.experience = 40;      // 2 back
  u.skill_active[swim_skill] = 1;
  u.skill_charge[swim_skill] = 50;
  recharge_skills(1, 0);
  // 50 - 14 for strength, then + 2 for experience.
  EXPECT_EQ(u.skill_charge[swim_skill], 38);
  u.skill_charge[swim_skill] = 5;
  recharge_skills(1, 0);
  // The floor comes between the two steps: 5 - 14 stops at 0 and then gains 2. One combined sum
  // would end at 0.
  EXPECT_EQ(u.skill_charge[swim_skill], 2);  // not below 0 before the experience
  EXPECT_EQ(u.skill_active[swim_skill], 1);
  u.skill_charge[swim_skill] = 100;
  recharge_skills(1, 0);
  EXPECT_EQ(u.skill_active[swim_skill], 0);
  EXPECT_EQ(sent(127), (std::vector<std::vector<int>>{{1, 10, 0, 100}}));
}

// Facings 0, 4, 8 and 12 each have two pieces, picked by odd or even column for 0 and 8 and by odd
// or even row for 4 and 12. The facings between them have one piece whatever the cell. Facing 12
// on (10, 11), for example, gives piece 10, and on (10, 10) piece 9.
TEST_F(States, TheBarricadePieceFollowsFacingAndCell) {
  struct {
    int facing, x, y, piece;
  } cases[] = {{0, 10, 10, 0}, {0, 11, 10, 1}, {2, 10, 10, 2},  {4, 10, 10, 3},  {4, 10, 11, 4},   {6, 10, 10, 5},
               {8, 10, 10, 6}, {8, 11, 10, 7}, {10, 10, 10, 8}, {12, 10, 10, 9}, {12, 10, 11, 10}, {14, 10, 10, 11}};
  for (const auto& c : cases) {
    unit_record& u = hero(1, c.x, c.y);
    u.facing = std::uint8_t(c.facing);
    EXPECT_EQ(barricade_piece(1), c.piece) << c.facing << " " << c.x << "," << c.y;
  }
}

TEST_F(States, AFullChargeFinishesTheBarricadeAndPaysOnTheFort) {
  struct {
    const char* name;
    bool fort;
    int gold;
    bool item;
  } cases[] = {{"campaign map", false, 0, false},
               {"the fort with exactly 5 gold", true, 5, false},
               {"the fort with 4 gold: built unpaid", true, 4, false},
               {"an item on the cell", true, 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fort) gen::build_home_fort(0);
    else gen::build_map(W, H);
    // Without this the barricade messages of earlier cases would be counted again in this one.
    sent_messages().clear();
    network_mode = 2;
    // The gold is taken from the unit in slot 0, not from the builder in slot 1.
    unit_record& purse = hero(0, 5, 5);
    purse.gold = std::uint8_t(c.gold);
    unit_record& u = hero(1, 20, 10, {barricade_skill});
    u.facing = 12;  // east, even row: piece 9
    u.strength_store = 30;
    // Half of strength 70 adds 35, so 90 passes 100 and a single call finishes the work.
    u.skill_charge[barricade_skill] = 90;
    u.skill_active[barricade_skill] = 2;
    u.ambush_wait = 8;
    const std::int32_t at = gen::cell_of(20, 10);
    if (c.item) item_plane[at] = 3;
    const int height = height_plane[at];
    tutorial_mode = 1;
    tutorial_step = 11;
    tutorial_step_done = 0;
    recharge_skills(1, 0);
    // The tutorial step counts as done only when a barricade was really placed.
    EXPECT_EQ(tutorial_step_done, c.item ? 0 : 1);
    tutorial_mode = tutorial_step = 0;
    // The work ends the same way whether or not the piece could be placed, so these checks come
    // before the branch for the occupied cell.
    EXPECT_EQ(u.skill_active[barricade_skill], 0);
    EXPECT_EQ(u.ambush_wait, 0);
    EXPECT_EQ(u.skill_charge[barricade_skill], 100);
    if (c.item) {
      EXPECT_EQ(item_plane[at], 3);
      EXPECT_EQ(purse.gold, 5);
      EXPECT_TRUE(sent(155).empty());
      EXPECT_EQ(u.cell, at);
      continue;
    }
    EXPECT_EQ(item_plane[at], barricade_item_base + 9);
    EXPECT_EQ(height_plane[at], height - 10);
    // The price is all or nothing: 5 gold on the fort goes to 0, while 4 is left untouched
    // although the barricade still stands.
    EXPECT_EQ(purse.gold, c.gold == 5 ? 0 : c.gold);
    EXPECT_EQ(sent(155), (std::vector<std::vector<int>>{{at, barricade_item_base + 9, 0}}));
    // The builder was standing on the cell the piece now fills, so it is moved off it.
    EXPECT_EQ(u.cell, gen::cell_of(19, 9));  // the first free cell of the ring
  }
}

TEST_F(States, OnlookersLearnWhatTheirIntelligenceAllows) {
  struct {
    const char* name;
    int dx, dy;
    int intelligence, skills;
    bool learns;
  } cases[] = {
      {"intelligence 45 with 3 skills", 25, 0, 45, 3, true},
      {"intelligence 45 with 4 skills", 25, 0, 45, 4, false},
      {"100 pixels away", 100, -100, 80, 0, true},
      {"101 pixels away", 0, 101, 80, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hero(0, 10, 10, {cannon_skill});
    unit_record& o = hero(1, 10, 10);
    // Only the pixel position moves; the cell stays where hero() put it. Each axis is measured on
    // its own, so (100, -100) is in reach although the straight distance is about 141, while 101
    // along one axis is not.
    o.x += c.dx;
    o.y += c.dy;
    o.intelligence = std::uint8_t(c.intelligence);
    // Intelligence 45 has room for a fourth skill but not for a fifth: three known ones let the
    // lesson through and four block it.
    for (int k = 0; k < c.skills; ++k) o.skill_state[k] = skill_known;
    o.skill_state[cannon_skill] = skill_learnable;
    // The notice buffer outlives a case, so an old text would spoil the check that nothing is
    // announced when nobody learns.
    std::memset(message_text, 0, sizeof message_text);
    calls.clear();
    teach_skill_to_onlookers(cannon_skill, 0);
    EXPECT_EQ(o.skill_state[cannon_skill], c.learns ? skill_known : skill_learnable);
    EXPECT_EQ(o.skill_progress[cannon_skill], c.learns ? 100 : 0);
    EXPECT_EQ(text(), c.learns ? "Heros 1 vient d'apprendre la comp\xe9tence ^Canon^." : "");
    if (c.learns) {
      EXPECT_STREQ(message_title, "Am\xe9lioration de la Comp\xe9tence");
    }
    EXPECT_EQ(called("teach_skill_to_onlookers(0)"), 1);
  }
}

TEST_F(States, NobodyLearnsOnTheFortBeforeTheTutorialAllowsItOrFromNobody) {
  struct {
    const char* name;
    int base, tutorial, step, user;
    bool learns;
    bool step_done;
  } cases[] = {
      {"the home fort", 1, 0, 0, 0, false, false}, {"tutorial step 4", 0, 1, 4, 0, false, false},
      {"tutorial step 5", 0, 1, 5, 0, true, true}, {"tutorial step 6", 0, 1, 6, 0, true, false},
      {"no user", 0, 0, 0, no_unit, false, false}, {"a user number past the table", 0, 0, 0, 255, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hero(0, 10, 10, {telescope_skill});
    unit_record& o = hero(1, 11, 10);
    // One cell is 25 pixels, well within reach, so only the rule named by the case can prevent the
    // learning.
    o.skill_state[telescope_skill] = skill_learnable;
    base_mode = std::uint8_t(c.base);
    tutorial_mode = std::uint8_t(c.tutorial);
    tutorial_step = std::uint8_t(c.step);
    tutorial_step_done = 0;
    std::memset(message_text, 0, sizeof message_text);
    teach_skill_to_onlookers(telescope_skill, c.user);
    EXPECT_EQ(o.skill_state[telescope_skill], c.learns ? skill_known : skill_learnable);
    // Learning is allowed from step 5 onward, but only step 5 itself is completed by it; step 6
    // teaches without marking anything done.
    EXPECT_EQ(tutorial_step_done, c.step_done ? 1 : 0);
    EXPECT_EQ(text(), "");  // the tutorial teaches silently
  }
  tutorial_mode = tutorial_step = tutorial_step_done = 0;
}

TEST_F(States, CancellingSwitchesOffTheNineThatExcludeOneAnother) {
  unit_record& u = hero(1, 10, 10);
  // Everything is switched on first, so a skill wrongly cancelled shows up as clearly as one
  // wrongly kept.
  for (int k = 0; k < skill_count; ++k) u.skill_active[k] = 1;
  u.skill_active[tracking_skill] = 20;
  u.skill_marker = 60;
  u.action = 5;
  u.ambush_wait = 8;
  follow_markers_display = 1;
  cancel_active_skills(1);
  for (int k = 0; k < skill_count; ++k) {
    const bool cancelled = k == 4 || k == 5 || k == 6 || k == 7 || k == 8 || k == 9 || k == 13 || k == 14 || k == 15;
    EXPECT_EQ(u.skill_active[k], cancelled ? 0 : 1) << k;
  }
  EXPECT_EQ(u.skill_marker, 255);
  EXPECT_EQ(u.action, 0);
  EXPECT_EQ(u.ambush_wait, 0);
  // No other unit is tracking at this point, so the shared footprint display goes down with this
  // one.
  EXPECT_EQ(follow_markers_display, 0);
  // Another tracker keeps the footprints up.
  hero(2, 20, 20).skill_active[tracking_skill] = 3;
  u.skill_active[tracking_skill] = 20;
  follow_markers_display = 1;
  cancel_active_skills(1);
  EXPECT_EQ(follow_markers_display, 1);
}

TEST_F(States, CancellingTheTrapRemovesOnlyTheUnitsOwnPit) {
  network_mode = 2;
  // An armed hero over a level's pit that holds somebody else.
  unit_record& u = hero(1, 10, 10, {trap_skill});
  u.skill_active[trap_skill] = 2;
  const int level_pit = gen::add_trigger(10, 10, 4);
  // The occupant is stored as slot number plus one: 6 is not slot 1's mark, which would be 2, so
  // this pit must survive the cancelling.
  map_triggers[std::size_t(level_pit)].occupant = 6;
  cancel_active_skills(1);
  EXPECT_EQ(u.skill_active[trap_skill], 0);
  EXPECT_EQ(map_triggers[std::size_t(level_pit)].type, 4);
  // The plane stores the trigger's index plus one, which leaves 0 to mean no trigger on the cell.
  EXPECT_EQ(trigger_plane[gen::cell_of(10, 10)], level_pit + 1);
  // Its own pit, half dug: one more digging step, then it goes.
  unit_record& d = hero(2, 20, 10, {trap_skill});
  d.skill_active[trap_skill] = 1;
  d.sink_depth = 2;
  const int own_pit = gen::add_trigger(20, 10, 4);
  // 3 is slot 2 plus one, which makes this pit the digger's own.
  map_triggers[std::size_t(own_pit)].occupant = 3;
  map_triggers[std::size_t(own_pit)].aux = 9;
  cancel_active_skills(2);
  // Removal has two halves, the trigger record and the cell that points to it; a cell left set
  // would still lead to the emptied record.
  EXPECT_EQ(map_triggers[std::size_t(own_pit)].type, 0);
  EXPECT_EQ(trigger_plane[gen::cell_of(20, 10)], 0);
  EXPECT_EQ(d.skill_active[trap_skill], 0);
  EXPECT_EQ(d.sink_depth, 0);
  // Every machine cancels alike (its 127): the step is not sent.
  EXPECT_TRUE(sent(163).empty());
}

}  // namespace
