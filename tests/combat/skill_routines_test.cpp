// What the skill buttons do for the selected unit, the taming of animals,
// and the notices of items that serve a skill.
#include "combat/carried_items.h"
#include "combat/companions.h"
#include "combat/skill_routines.h"
#include "combat/skill_switches.h"
#include "combat/barricade.h"
#include "missions/tutorial_state.h"
#include "movement/player_orders.h"
#include "movement/unit_side_record.h"
#include "skills_fixture.h"
#include "tools/testfiles/map_builder_orders.h"
#include "tools/testfiles/movement_maps.h"
#include "ui/map_clicks.h"
#include "world/items.h"

namespace {

// Presses the skill buttons, runs the taming command and hands out items, then compares the unit's
// skill bytes, charge, inventory, spoken lines and messages with what the rules give. The use
// functions work on the selected unit, so a test calls user() or selects one itself before
// pressing. Their result is not plain success: switching a skill off, or arming an animal command,
// returns 0 although the unit's state changes. Taming takes two stages, an armed command in
// animal_control_skill and then run_companion_command, which reads the side record of the tamer.
class Routines : public Skills {
 protected:
  void SetUp() override {
    Skills::SetUp();
    network_mode = 2;  // the skill states are sent
    animal_control_skill = 0;
    speech_enabled = 1;
  }
  // These globals outlive the fixture, and some tests end with the tutorial on or an animal
  // command still armed; without the reset the next test would start with them.
  void TearDown() override {
    animal_control_skill = 0;
    tutorial_mode = tutorial_step = tutorial_step_done = 0;
    Skills::TearDown();
  }
  // Member 1 on (10, 10), selected, with the skills.
  unit_record& user(std::initializer_list<int> skills) {
    unit_record& u = hero(1, 10, 10, skills);
    // The selection is held twice, as a byte in the unit and as a slot number, and both have to
    // agree.
    u.selected = 1;
    selected_unit = 1;
    return u;
  }
};

TEST_F(Routines, UnchargedSkillsAnswerWithTheirHelp) {
  for (const int k : {medicine_skill, map_skill, camouflage_skill, tracking_skill}) {
    SCOPED_TRACE(k);
    unit_record& u = user({k});
    // An ointment, a map and an enemy in reach of tracking are all provided, so the charge of 99,
    // one short of full, is the only thing that can stop the skill.
    u.inventory[0] = 26;
    u.inventory[1] = 11;
    gen::add_unit(60, 1, 15, 15);
    u.skill_charge[k] = 99;
    const unit_record before = u;
    // Cleared in each round, or the kind 9 left by the previous skill would pass for this one's
    // answer.
    current_message_kind = -1;
    EXPECT_EQ(use_skill(k), 0);
    EXPECT_EQ(current_message_kind, 9);
    EXPECT_EQ(help_index, k);
    // The refusal costs nothing: items, charge and skill bytes stay as they were.
    EXPECT_EQ(std::memcmp(&u, &before, sizeof u), 0);
  }
}

TEST_F(Routines, MedicineHealsEveryoneNearButEnemiesAndAnimals) {
  struct {
    const char* name;
    bool kit;
    int ointments;
    bool used;
    // From 10, an ointment gives 60. The kit adds 160 / 4 = 40 to that, which makes 100; the
    // quarter is taken from the healer's maximum, not the patient's.
    int healed_to;
  } cases[] = {
      {"an ointment", false, 2, true, 10 + 50},
      {"a medical kit: a quarter of the healer's maximum more", true, 0, true, 10 + 50 + 160 / 4},
      {"neither", false, 0, false, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    sent_messages().clear();
    unit_record& u = user({medicine_skill});
    u.max_health = 160;
    u.health = 150;
    if (c.kit) u.equip_bits |= 2;
    for (int i = 0; i < c.ointments; ++i) u.inventory[i] = 26;
    unit_record& near = hero(2, 10, 11);  // 25 pixels below
    near.health = 10;
    near.level_flag_a = 1;
    // Two cells are 50 pixels, already out of reach, while the neighbour at 25 is healed.
    unit_record& far = hero(3, 10, 12);
    far.health = 10;
    // The enemy and the animal stand as close as the healed neighbour, so only their side can keep
    // them out.
    unit_record& enemy = gen::add_unit(60, 1, 11, 10);
    enemy.health = 10;
    unit_record& animal = gen::add_unit(120, 2, 9, 10);
    animal.health = 10;
    // Step 9 of the tutorial counts as done only when the medicine was really used.
    tutorial_mode = 1;
    tutorial_step = 9;
    tutorial_step_done = 0;
    EXPECT_EQ(use_medicine(), c.used ? 1 : 0);
    EXPECT_EQ(tutorial_step_done, c.used ? 1 : 0);
    EXPECT_EQ(near.health, c.healed_to);
    EXPECT_EQ(far.health, 10);
    EXPECT_EQ(enemy.health, 10);
    EXPECT_EQ(animal.health, 10);
    if (!c.used) continue;
    EXPECT_EQ(u.health, 160);  // the healer too, capped
    EXPECT_EQ(near.level_flag_a, 0);
    // One of the two ointments is used up; the case with the kit carries none to begin with.
    EXPECT_EQ(std::count(std::begin(u.inventory), std::end(u.inventory), 26), c.kit ? 0 : 1);
    EXPECT_EQ(u.skill_active[medicine_skill], 1);
    EXPECT_EQ(u.skill_charge[medicine_skill], 0);
    // Unit 1, skill 0, two pairs. The pairs carry the health reached, after the cap, not the
    // amount added: the healer goes out as 160 and not as 150 plus the healing.
    EXPECT_EQ(sent(127), (std::vector<std::vector<int>>{{1, 0, 2, 1, 160, 2, c.healed_to}}));
  }
}

TEST_F(Routines, TheMapRevealsEverythingUnderFog) {
  unit_record& u = user({map_skill});
  EXPECT_EQ(use_map(), 0);  // no map carried
  u.inventory[4] = 11;
  EXPECT_EQ(use_map(), 1);
  EXPECT_EQ(u.inventory[4], 0);
  // The whole capacity of the plane is written, not just the cells of this map. ASSERT stops at
  // the first wrong cell instead of reporting thousands.
  for (int c = 0; c < plane_cell_capacity; ++c) ASSERT_EQ(visibility_plane[c], 1) << c;
  EXPECT_EQ(called("open_map_panel"), 1);
}

TEST_F(Routines, WolvesRefillThenArmThenDisarm) {
  unit_record& u = user({wolves_skill});
  u.skill_charge[wolves_skill] = 40;
  u.ambush_wait = 8;
  // With the charge below 100 the press only fills it up and ends the ambush wait; it takes a
  // second press to arm the command.
  EXPECT_EQ(use_skill(wolves_skill), 0);
  EXPECT_EQ(u.skill_charge[wolves_skill], 100);
  EXPECT_EQ(u.skill_active[wolves_skill], 0);
  EXPECT_EQ(u.ambush_wait, 0);
  EXPECT_EQ(animal_control_skill, 0);
  u.skill_active[deer_skill] = 1;
  // Arming puts the command in force and cancels other skills, here the deer skin. It still
  // returns 0 and leaves the charge alone; for wolves that is spent at the taming.
  EXPECT_EQ(use_skill(wolves_skill), 0);
  EXPECT_EQ(u.skill_active[wolves_skill], 1);
  EXPECT_EQ(u.skill_active[deer_skill], 0);
  EXPECT_EQ(animal_control_skill, wolves_skill);
  EXPECT_EQ(use_skill(wolves_skill), 0);
  EXPECT_EQ(u.skill_active[wolves_skill], 0);
  EXPECT_EQ(animal_control_skill, 0);
  // The eagle eye needs no charge.
  u.skill_state[eagle_skill] = skill_known;
  u.skill_charge[eagle_skill] = 0;
  EXPECT_EQ(use_skill(eagle_skill), 0);
  EXPECT_EQ(animal_control_skill, eagle_skill);
}

TEST_F(Routines, FourTamingsAndARefusedOne) {
  struct {
    int skill;
    std::uint8_t sprite, task;
    // What the tamer's skill byte holds afterwards: the animal's slot, 120, except for the eagle,
    // where it stays 1.
    int hero_byte;
    const char* line;
    const char* sound;
  } cases[] = {
      {wolves_skill, 38, 102, 120, "zx", ""},
      {eagle_skill, 22, 11, 1, "za", "FX_EAGL1.WAV"},
      {bears_skill, 19, 12, 120, "zb", "FX_BEAR5.WAV"},
      {raccoons_skill, 23, 16, 120, "zf", "FX_RACCN.WAV"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    gen::build_map(W, H);
    calls.clear();
    last_fx_request = nullptr;
    unit_record& h = user({c.skill});
    h.skill_active[c.skill] = 1;
    animal_control_skill = std::uint8_t(c.skill);
    unit_record& a = gen::add_animal(120, 12, 10, c.sprite);
    unit_record& o = hero(2, 11, 11);
    // A party member close by who could still learn the skill picks it up by watching the taming.
    o.skill_state[c.skill] = skill_learnable;
    // Stored as skill + 1, so that 0 can mean no command is waiting; the wolves, skill 2, are 3
    // here.
    unit_side_records[1].pending_skill = std::uint8_t(c.skill + 1);
    unit_side_records[1].skill_target = 120;
    // Set beforehand so the test can see the command clear it, on success as well as on refusal.
    h.is_object = 1;
    run_companion_command(1);
    EXPECT_EQ(a.task, c.task);
    EXPECT_EQ(a.leader_slot, 1);
    EXPECT_EQ(a.skill_active[c.skill], 1);
    EXPECT_EQ(a.is_object, 0);
    // The selection passes from the tamer to the animal, in both unit bytes and in selected_unit.
    EXPECT_EQ(a.selected, 1);
    EXPECT_EQ(h.skill_active[c.skill], c.hero_byte);
    EXPECT_EQ(h.selected, 0);
    EXPECT_EQ(selected_unit, 120);
    EXPECT_EQ(animal_control_skill, 0);
    EXPECT_EQ(o.skill_state[c.skill], skill_known);
    EXPECT_EQ(called(std::string("play_unit_line(1,") + c.line + ")"), 1);
    EXPECT_EQ(fx(), c.sound);
    // Only wolves and bears use up the charge; the eagle and the raccoon leave it at 100.
    const bool charged = c.skill == wolves_skill || c.skill == bears_skill;
    EXPECT_EQ(h.skill_charge[c.skill], charged ? 0 : 100);
    EXPECT_EQ(unit_side_records[1].pending_skill, 0);
    EXPECT_EQ(h.is_object, 0);
  }
  // A wolf already tamed, or a bear for the wolves' command: only the command ends.
  for (std::uint8_t sprite : {std::uint8_t(38), std::uint8_t(19)}) {
    gen::build_map(W, H);
    unit_record& h = user({wolves_skill});
    h.skill_active[wolves_skill] = 1;
    // The wolf already follows unit 5, which is why that hero is placed below; the bear has no
    // leader but is the wrong animal for this command.
    unit_record& a = gen::add_animal(120, 12, 10, sprite, sprite == 38 ? 5 : -1);
    hero(5, 3, 3);
    const unit_record before = a;
    unit_side_records[1].pending_skill = 3;
    unit_side_records[1].skill_target = 120;
    h.is_object = 1;
    run_companion_command(1);
    EXPECT_EQ(std::memcmp(&a, &before, sizeof a), 0);
    // The skill stays armed after the refusal, so the player can go on to pick another animal.
    EXPECT_EQ(h.skill_active[wolves_skill], 1);
    EXPECT_EQ(unit_side_records[1].pending_skill, 0);
    EXPECT_EQ(h.is_object, 0);
  }
}

// The tamer belongs to player 2, so the local selection must not jump to the animal.
TEST_F(Routines, AnotherPlayersTamingLinksButLeavesTheSelection) {
  unit_record& h = hero(4, 10, 10, {bears_skill});
  h.owner = 2;
  unit_record& a = gen::add_animal(120, 12, 10, 19);
  selected_unit = no_unit;
  unit_side_records[4].pending_skill = 13;
  unit_side_records[4].skill_target = 120;
  run_companion_command(4);
  EXPECT_EQ(a.task, 12);
  EXPECT_EQ(a.leader_slot, 4);
  // The link runs both ways: the animal's byte holds the tamer's slot, 4, and the tamer's byte the
  // animal's, 120. With tamer 1, as in the test before, that slot can't be told from a plain flag.
  EXPECT_EQ(a.skill_active[bears_skill], 4);
  EXPECT_EQ(a.is_object, 0);
  EXPECT_EQ(h.skill_active[bears_skill], 120);
  EXPECT_EQ(a.selected, 0);
  EXPECT_EQ(selected_unit, no_unit);
}

TEST_F(Routines, CamouflageTrackingAndTheTelescope) {
  unit_record& u = user({camouflage_skill, tracking_skill, telescope_skill});
  EXPECT_EQ(use_camouflage(), 1);
  EXPECT_EQ(u.skill_active[camouflage_skill], 1);
  EXPECT_EQ(u.skill_charge[camouflage_skill], 0);
  u.skill_charge[camouflage_skill] = 100;
  EXPECT_EQ(use_camouflage(), 0);
  EXPECT_EQ(u.skill_active[camouflage_skill], 0);
  // Switching off is sent as well, with value 0, or the other machines would keep the unit
  // camouflaged.
  EXPECT_EQ(sent(127), (std::vector<std::vector<int>>{{1, 3, 1}, {1, 3, 0}}));
  // Tracking: nobody to track, then the nearest enemy, the later on a tie.
  EXPECT_EQ(use_tracking(), 0);
  // Units 60 and 61 are both four cells away, so the later slot, 61, wins; 62 is farther off. Unit
  // 63 is the nearest of all, but it is of side 3 and doesn't count as an enemy.
  gen::add_unit(60, 1, 14, 10);
  gen::add_unit(61, 1, 10, 14);
  gen::add_unit(62, 1, 20, 20);
  gen::add_unit(63, 3, 11, 10);
  EXPECT_EQ(use_tracking(), 1);
  EXPECT_EQ(u.skill_marker, 61);
  EXPECT_EQ(u.skill_active[tracking_skill], 20);
  EXPECT_EQ(u.skill_charge[tracking_skill], 100);  // not spent
  EXPECT_EQ(follow_markers_display, 1);
  EXPECT_EQ(use_tracking(), 0);
  // 255 stands for no unit marked, since 0 is a valid slot.
  EXPECT_EQ(u.skill_marker, 255);
  EXPECT_EQ(follow_markers_display, 0);
  // The telescope: useless underground, nothing without one, then the long view.
  underground = 1;
  // The unit carries no telescope yet and is still told about the caves, so the place is checked
  // before the inventory.
  EXPECT_EQ(use_telescope(), 0);
  EXPECT_EQ(text(), "Les T\xe9lescopes ne servent \xe0 rien dans les souterrains.");
  underground = 0;
  EXPECT_EQ(use_telescope(), 0);
  u.inventory[0] = 15;
  tutorial_mode = 1;
  tutorial_step = 3;
  EXPECT_EQ(use_telescope(), 1);
  EXPECT_EQ(u.skill_active[telescope_skill], 1);
  EXPECT_EQ(tutorial_step_done, 1);
  EXPECT_EQ(use_telescope(), 0);
  EXPECT_EQ(u.skill_active[telescope_skill], 0);
}

TEST_F(Routines, TheDialectSpeaksTheNearestEnemysTongue) {
  struct {
    int sprite;  // -1: no enemy
    const char* line;
  } cases[] = {{0, "bt"}, {40, "bt"}, {16, "ut"},     {52, "ut"},    {25, "ft"},
               {9, "at"}, {48, "at"}, {20, "random"}, {-1, "random"}};
  // The order matters: the number drawn below indexes this list. An enemy whose sprite belongs to
  // no listed tongue, like 20, gets a random line just as no enemy does.
  const char* random_lines[4] = {"bt", "ut", "ft", "at"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    gen::build_map(W, H);
    calls.clear();
    unit_record& u = user({dialect_skill});
    if (c.sprite >= 0) gen::add_unit(60, 1, 15, 10, std::uint8_t(c.sprite));
    // The draw is made once in advance and the state put back, so use_dialect repeats it and the
    // expected line is known. This holds as long as its first draw is random_below(4).
    set_random_state(7);
    const int drawn = random_below(4);
    set_random_state(7);
    EXPECT_EQ(use_dialect(), 1);
    const std::string line = std::string(c.line) == "random" ? random_lines[drawn] : c.line;
    // Counted before the second press, which may speak a line of its own.
    EXPECT_EQ(called("play_unit_line(1," + line + ")"), 1);
    EXPECT_EQ(u.skill_active[dialect_skill], 1);
    // Off again, with its own draw.
    EXPECT_EQ(use_dialect(), 0);
    EXPECT_EQ(u.skill_active[dialect_skill], 0);
  }
}

TEST_F(Routines, TheBarricadeStartsOutsideTheFortWithTheGold) {
  struct {
    const char* name;
    bool fort;
    // The price is 5, so the fort cases try 5 and 4. The case inside the fort has 9, which leaves
    // the place as the only reason to refuse. On the campaign map no gold is asked for.
    int gold;
    int x, y;
    int axe;
    int water;
    bool starts;
    const char* told;
  } cases[] = {
      {"an axe on a campaign map", false, 0, 10, 10, 16, 0, true, ""},
      {"no axe", false, 0, 10, 10, 0, 0, false, ""},
      {"swimming", false, 0, 10, 10, 16, 2, false, ""},
      {"the fort: 5 gold outside", true, 5, 30, 30, 16, 0, true, ""},
      {"the fort: 4 gold", true, 4, 30, 30, 16, 0, false, "Construire une barricade vous co\xfbtera 5po."},
      {"the fort: inside", true, 9, 70, 130, 16, 0, false,
       "Le commandant refuse que vous construisiez des barricades dans le Fort."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fort) gen::build_home_fort(0);
    else gen::build_map(W, H);
    // Several cases expect no text, and a refusal from the case before would otherwise still be
    // there.
    std::memset(message_text, 0, sizeof message_text);
    // The gold is held by unit 0, not by the unit that builds.
    unit_record& purse = hero(0, 2, 2);
    purse.gold = std::uint8_t(c.gold);
    unit_record& u = hero(1, c.x, c.y, {barricade_skill});
    u.selected = 1;
    selected_unit = 1;
    u.inventory[3] = std::int16_t(c.axe);
    u.skill_active[swim_skill] = std::uint8_t(c.water);
    EXPECT_EQ(use_barricade_skill(), c.starts ? 1 : 0);
    // A start sets the skill to 2, empties the charge and begins a wait of 8; a refusal leaves all
    // three alone.
    EXPECT_EQ(u.skill_active[barricade_skill], c.starts ? 2 : 0);
    EXPECT_EQ(u.skill_charge[barricade_skill], c.starts ? 0 : 100);
    EXPECT_EQ(u.ambush_wait, c.starts ? 8 : 0);
    EXPECT_EQ(text(), c.told);
    EXPECT_EQ(purse.gold, c.gold);  // paid only when it is built
    if (!c.starts) continue;
    // The axe is a tool and stays in its slot, unlike the skins and the ointment.
    EXPECT_EQ(u.inventory[3], 16);
    // Pressed again while building: cancelled with a full charge.
    u.skill_charge[barricade_skill] = 40;
    EXPECT_EQ(use_barricade_skill(), 0);
    EXPECT_EQ(u.skill_active[barricade_skill], 0);
    EXPECT_EQ(u.skill_charge[barricade_skill], 100);
    EXPECT_EQ(u.ambush_wait, 0);
  }
}

// Manning the cannon cancels the telescope, and leaving it also ends the action in progress. Both
// presses return 0.
TEST_F(Routines, TheCannonSkillMansAndLeaves) {
  unit_record& u = user({cannon_skill});
  u.skill_active[telescope_skill] = 1;
  EXPECT_EQ(use_cannon_skill(), 0);
  EXPECT_EQ(u.skill_active[cannon_skill], 1);
  EXPECT_EQ(u.skill_active[telescope_skill], 0);
  u.action = 5;
  EXPECT_EQ(use_cannon_skill(), 0);
  EXPECT_EQ(u.skill_active[cannon_skill], 0);
  EXPECT_EQ(u.action, 0);
}

TEST_F(Routines, AmbushInAndOutOfCover) {
  unit_record& u = user({ambush_skill});
  // No cover anywhere: nothing.
  EXPECT_EQ(use_ambush(), 0);
  EXPECT_EQ(u.skill_active[ambush_skill], 0);
  // Cover seen four cells east: the unit walks there.
  gen::set_tile(14, 10, 300);
  sight_owner_plane[gen::cell_of(14, 10)] = 1;
  u.target_cell = gen::cell_of(30, 20);
  note_move_order(int(&u - unit_table.data()));  // a move of the player's, which the walk to cover replaces
  EXPECT_EQ(use_ambush(), 0);
  EXPECT_EQ(player_order_of(int(&u - unit_table.data())), no_player_order);
  // 99 means on the way to cover and 1 means hidden in it. The target is kept in pixels, 25 to a
  // cell, so column 14 becomes 350.
  EXPECT_EQ(u.skill_active[ambush_skill], 99);
  EXPECT_EQ(u.moving, 1);
  EXPECT_EQ(u.step_x, 14 * 25);
  // A second press during the walk calls the ambush off.
  EXPECT_EQ(use_ambush(), 0);
  EXPECT_EQ(u.skill_active[ambush_skill], 0);
  // Standing half in cover: into the covered corner, set at once.
  u.under_roof[1] = 1;
  u.skill_active[deer_skill] = 1;
  EXPECT_EQ(use_ambush(), 1);
  EXPECT_EQ(u.skill_active[ambush_skill], 1);
  EXPECT_EQ(u.skill_active[deer_skill], 0);
  // All the traffic of the four presses, in order. The walk is sent too, as 99, the value the
  // receiver accepts for ambush besides the plain states.
  EXPECT_EQ(sent(127), (std::vector<std::vector<int>>{{1, 13, 0}, {1, 13, 99}, {1, 13, 0}, {1, 13, 1}}));
}

TEST_F(Routines, DeerAndBeaverSkins) {
  unit_record& u = user({deer_skill, beaver_skill});
  EXPECT_EQ(use_deer_skin(), 0);  // no skin
  u.inventory[0] = 17;
  u.inventory[1] = 17;
  tutorial_mode = 1;
  tutorial_step = 13;
  EXPECT_EQ(use_deer_skin(), 1);
  EXPECT_EQ(u.skill_active[deer_skill], 1);
  // The first skin found is used up and the other is left.
  EXPECT_EQ(u.inventory[0], 0);
  EXPECT_EQ(u.inventory[1], 17);
  EXPECT_EQ(tutorial_step_done, 1);
  EXPECT_EQ(use_deer_skin(), 0);
  EXPECT_EQ(u.skill_active[deer_skill], 0);
  // Put on while swimming: worn, but no use to learn from.
  u.skill_active[swim_skill] = 2;
  EXPECT_EQ(use_deer_skin(), 0);
  EXPECT_EQ(u.skill_active[deer_skill], 1);
  // The second skin is taken from slot 1, which shows that taking the first one off did not put it
  // back in slot 0.
  EXPECT_EQ(u.inventory[1], 0);
  u.skill_active[deer_skill] = 2;  // a byte the animation keeps: nothing
  EXPECT_EQ(use_deer_skin(), 0);
  EXPECT_EQ(u.skill_active[deer_skill], 2);
  // The beaver: only in the water, one skin used.
  u.skill_active[deer_skill] = 0;
  u.skill_active[swim_skill] = 1;
  u.inventory[2] = 19;
  // Swim state 1 is not enough: the beaver needs state 2, and a refused press keeps the skin.
  EXPECT_EQ(use_beaver_skin(), 0);
  EXPECT_EQ(u.inventory[2], 19);
  u.skill_active[swim_skill] = 2;
  EXPECT_EQ(use_beaver_skin(), 1);
  // The beaver is worn as 2, where the deer skin is worn as 1.
  EXPECT_EQ(u.skill_active[beaver_skill], 2);
  EXPECT_EQ(u.inventory[2], 0);
  EXPECT_EQ(use_beaver_skin(), 0);
  EXPECT_EQ(u.skill_active[beaver_skill], 0);
}

TEST_F(Routines, ItemsThatServeASkillAreAnnounced) {
  struct {
    int item;
    int skill;
    // The kit's text is written as two literals because a hex escape runs on through every hex
    // digit: the d of "dicale" would be read as part of \xe9.
    const char* text;
  } cases[] = {
      {11, map_skill, "Heros 1 peut maintenant utiliser Carte pour lire la carte."},
      {14, trap_skill, "Heros 1 peut maintenant Corde pour tendre des pi\xe8ges dans les arbres."},
      {19, beaver_skill, "Heros 1 peut maintenant utiliser Peau de Castor pour se camoufler."},
      {27, medicine_skill,
       "Heros 1 peut maintenant utiliser Trousse M\xe9"
       "dicale pour soigner les autres personnages."},
      {12, map_skill, ""},  // serves no skill
  };
  // The notices contain the item names, so these have to be filled in before the first item is
  // given.
  init_item_names();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    unit_record& u = hero(1, 10, 10, {c.skill});
    std::memset(message_text, 0, sizeof message_text);
    give_item(1, c.item, 0);
    EXPECT_EQ(text(), c.text);
    EXPECT_STREQ(message_title, *c.text ? "Objet Ramass\xe9" : "");
    // Text and title are both cleared, or the notice just shown would be taken for one about the
    // second item.
    std::memset(message_text, 0, sizeof message_text);
    std::memset(message_title, 0, sizeof message_title);
    u.skill_state[c.skill] = skill_learnable;
    give_item(1, c.item, 0);
    EXPECT_EQ(text(), "");  // without the skill
  }
  // A second rope is no news; a second ointment is.
  unit_record& u = hero(1, 10, 10, {trap_skill, medicine_skill});
  // The first rope and ointment are handed out before the text is cleared, so what follows is
  // caused by the second of each.
  give_item(1, 14, 0);
  give_item(1, 26, 0);
  std::memset(message_text, 0, sizeof message_text);
  give_item(1, 14, 0);
  EXPECT_EQ(text(), "");
  give_item(1, 26, 0);
  EXPECT_NE(text(), "");
  // In a network game only the local player's units are told.
  std::memset(message_text, 0, sizeof message_text);
  // The kit would be announced to a unit with medicine, as in the table above, so only the foreign
  // owner can silence it.
  u.owner = 3;
  give_item(1, 27, 0);
  EXPECT_EQ(text(), "");
}

}  // namespace
