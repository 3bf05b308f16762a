// The per-step unit update: units attacking or approaching a target walk,
// stop, give up or fight; the attacked side wakes; cannons and hunting
// animals act.
#include <algorithm>
#include <cstring>

#include "combat/damage.h"
#include "combat/reinforcements.h"
#include "combat/unit_update.h"
#include "sound/sound_request_log.h"
#include "world_fixture.h"
#include "world/random.h"
#include "projectile_launches.h"

namespace {

class EngageUpdate : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    unit_update_mode = 0;
    target_search_state = 0;
  }
  void TearDown() override {
    unit_update_mode = 0;
    WorldStep::TearDown();
  }
  // An own unit in slot 2 on (10, 10) on a target in slot 60, and the
  // update run once with its notes in `calls`.
  unit_record& attacker(int action = 4, int range = 1) {
    unit_record& u = gen::add_unit(2, 0, 10, 10);
    u.action = std::uint8_t(action);
    u.weapon_range = std::uint8_t(range);
    u.target_unit = 60;
    u.strength_store = 100;  // a long strike interval: its counter counts, no blow falls yet
    return u;
  }
  bool update() {
    calls.clear();
    for (std::size_t s = 0; s < unit_table.size(); ++s) {
      counters_before[s] = unit_table[s].anim_counter;
      reload_before[s] = unit_table[s].firing_step;
    }
    return update_units();
  }
  // The unit's combat step ran in the last update: its strike counter (a
  // person at its target) or its reload counter (the shooting step, a
  // creature's strike) moved.
  int fought(int slot) const {
    return unit_table[std::size_t(slot)].anim_counter != counters_before[std::size_t(slot)];
  }
  int reloaded(int slot) const {
    return unit_table[std::size_t(slot)].firing_step != reload_before[std::size_t(slot)];
  }

  std::array<std::uint8_t, unit_slots> counters_before{}, reload_before{};
};

TEST_F(EngageUpdate, SlavesSuspendedCombatAndMissionEnds) {
  unit_record& u = attacker();
  gen::add_unit(60, 1, 11, 10);
  const unit_record before = u;
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    network_mode = mode == 0 ? 2 : 0;
    own_machine_index = mode == 0 ? 1 : 0;
    unit_update_mode = mode == 1 ? 1 : 0;
    mission_end_code = mode == 2 ? 3 : 0;
    EXPECT_EQ(update(), mode != 2);
    EXPECT_EQ(std::memcmp(&u, &before, sizeof u), 0);
    EXPECT_EQ(fought(2), 0);
  }
}

struct stop_case {
  const char* name;
  void (*set)(unit_record& u, unit_record& t);
  bool stopped;  // walking again on its own cell
  bool fights;   // still reaches its target in this step
};

TEST_F(EngageUpdate, WhyAnAttackerStops) {
  const stop_case cases[] = {
      {"an enemy beside it", [](unit_record&, unit_record&) {}, false, true},
      {"one hidden, one not", [](unit_record& u, unit_record&) { u.hidden = 1; }, true, true},
      {"a friend", [](unit_record&, unit_record& t) { t.side = 3; }, true, false},
      {"itself", [](unit_record& u, unit_record&) { u.target_unit = 2; }, true, false},
      {"an enemy on one inside a building",
       [](unit_record& u, unit_record& t) {
         u.side = 1;
         t.side = 0;
         t.inside_state = 1;
       },
       true, false},
      {"shooting from the water",
       [](unit_record& u, unit_record&) {
         u.action = 3;
         u.weapon_range = 5;
         u.skill_active[10] = 2;
       },
       true, false},
      {"an enemy in the water may shoot",
       [](unit_record& u, unit_record& t) {
         u.side = 1;
         t.side = 0;
         u.action = 3;
         u.weapon_range = 5;
         u.skill_active[10] = 2;
       },
       false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    reset_world_globals();
    unit_alert_flag = 1;
    unit_record& u = attacker();
    unit_record& t = gen::add_unit(60, 1, 11, 10);
    u.dest_x = u.step_x = u.x;
    u.dest_y = u.step_y = u.y;
    u.moving = 0;
    c.set(u, t);
    EXPECT_TRUE(update());
    EXPECT_EQ(fought(2), c.fights ? 1 : 0);
    if (c.stopped) {
      EXPECT_EQ(u.moving, c.fights ? 0 : 1);
      if (!c.fights) {
        EXPECT_EQ(u.action, 1);
      }
    }
  }
}

TEST_F(EngageUpdate, TargetsGoneOrOutOfReach) {
  // A target that died, or a number that is no unit of the table.
  for (int target : {60, 150, 199, 255}) {
    SCOPED_TRACE(target);
    gen::build_map(W, H);
    unit_record& u = attacker(3, 5);
    u.x += 7;
    u.y += 3;
    u.moving = 0;
    unit_record& t = gen::add_unit(60, 1, 11, 10);
    t.status = 2;
    u.target_unit = std::uint8_t(target);
    EXPECT_TRUE(update());
    EXPECT_EQ(u.action, 1);
    EXPECT_EQ(u.needs_update, 1);
    EXPECT_EQ(u.moving, 1);
    EXPECT_EQ(u.dest_x, 250);
    EXPECT_EQ(u.dest_y, 250);
    EXPECT_EQ(u.step_x, 250);
    EXPECT_EQ(fought(2), 0);
  }
  // Out of reach, in view: it walks on; the supplier of slot 49 gives up.
  gen::build_map(W, H);
  unit_record& u = attacker();
  u.task_flag = 1;
  sight_owner_plane[gen::add_unit(60, 1, 20, 10).cell] = 1;
  unit_record& supplier = gen::add_unit(49, 0, 5, 5);
  supplier.action = 4;
  supplier.weapon_range = 1;
  supplier.target_unit = 60;
  EXPECT_TRUE(update());
  EXPECT_EQ(u.task_flag, 0);
  EXPECT_EQ(u.action, 4);
  EXPECT_EQ(reloaded(2), 1);
  EXPECT_EQ(reloaded(49), 1);
  EXPECT_EQ(supplier.action, 0);
}

// A unit of the player's side standing with a target beyond its range that
// nobody of that side sees has nothing left to fight: its attack ends as for
// a target gone. A target in view, a walk under way, a target within range
// and the enemy's own attacks keep it.
TEST_F(EngageUpdate, AnAttackOnATargetFarOutOfSightEnds) {
  const struct {
    const char* name;
    int side, action, target_x;
    bool walking, seen, ends;
  } cases[] = {
      {"a member standing, the target far and unseen", 0, 3, 25, false, false, true},
      {"a member approaching, the target far and unseen", 0, 4, 25, false, false, true},
      {"an ally standing, the target far and unseen", 3, 3, 25, false, false, true},
      {"the target far but in view", 0, 3, 25, false, true, false},
      {"a walk to the target under way", 0, 3, 25, true, false, false},
      {"the target unseen but within range", 0, 3, 16, false, false, false},
      {"an enemy's attack on a member far and unseen", 1, 3, 25, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    std::memset(sight_owner_plane, 0, std::size_t(W * H));
    unit_record& u = attacker(c.action, c.action == 3 ? 7 : 1);
    u.side = std::uint8_t(c.side);
    u.moving = c.walking ? 1 : 0;
    u.x += 5;  // off its cell's corner, as a fight leaves it
    unit_record& t = gen::add_unit(60, c.side == 1 ? 0 : 1, c.target_x, 10);
    t.companion_state = 500;  // holding: the enemy stays where it is
    if (c.seen) sight_owner_plane[t.cell] = 1;
    EXPECT_TRUE(update());
    if (c.ends) {
      EXPECT_EQ(u.action, 1);
      EXPECT_EQ(u.needs_update, 1);
      EXPECT_EQ(u.moving, 1);
      EXPECT_EQ(u.dest_x, 250);
      EXPECT_EQ(u.step_x, 250);
    } else {
      EXPECT_EQ(u.action, c.action);
    }
  }
}

// Level 28 brings a fallen soldier back at the map's edge, in the very blow
// that fells him: his other attacker, who never saw him fall, stands no
// longer on him, out of sight 40 rows away.
TEST_F(EngageUpdate, ASoldierBroughtBackAtTheEdgeIsNoLongerAttacked) {
  level_number = 28;
  gen::build_map(W, 50);
  mission_countdown = 100;  // the hourglass runs
  std::memset(sight_owner_plane, 0, std::size_t(W * 50));
  unit_record& soldier = gen::add_unit(61, 1, 20, 40);
  soldier.roster_id = 50;
  sight_owner_plane[soldier.cell] = 1;
  for (const int s : {1, 2}) {
    unit_record& m = gen::add_unit(s, 0, 16 + s, 44);
    m.action = 3;
    m.weapon_range = 7;
    m.target_unit = 61;
  }
  soldier.health = 0;
  damage_unit(61, 1);
  ASSERT_EQ(soldier.status, 0);
  ASSERT_LE(soldier.y, 25);  // back at the north edge
  EXPECT_TRUE(update());
  EXPECT_EQ(unit_table[2].action, 1);
}

TEST_F(EngageUpdate, AnEnemyOutsideTheBorderWalksBackInside) {
  unit_record& e = gen::add_unit(60, 1, 0, 7);
  e.action = 4;
  e.weapon_range = 1;
  e.target_unit = 2;
  gen::add_unit(2, 0, 1, 7);
  set_random_state(12345);
  random_below(10);  // slot 2 draws its reload need first
  const int x = (random_below(W - 2) + 1) * 25, y = (random_below(H - 2) + 1) * 25;
  set_random_state(12345);
  EXPECT_TRUE(update());
  EXPECT_EQ(e.action, 1);
  EXPECT_EQ(e.moving, 1);
  EXPECT_EQ(e.dest_x, x);
  EXPECT_EQ(e.dest_y, y);
  EXPECT_EQ(e.step_x, x);
  EXPECT_EQ(fought(60), 0);
}

TEST_F(EngageUpdate, ContactFightsAndWakesTheAttackedSide) {
  unit_alert_flag = 1;
  unit_record& u = attacker();
  unit_record& t = gen::add_unit(60, 1, 11, 10);
  t.needs_update = 1;
  t.strength_store = 100;  // it answers, but no blow falls in this step
  // Enemies round the target: within two cells, ready (1), invulnerable,
  // too far, already engaged.
  unit_record& near = gen::add_unit(61, 1, 13, 12);
  near.needs_update = 1;
  near.companion_state = 7;
  unit_record& invulnerable = gen::add_unit(62, 1, 12, 10);
  invulnerable.needs_update = 1;
  invulnerable.level_flag_b = 1;
  unit_record& far = gen::add_unit(63, 1, 14, 10);
  far.needs_update = 1;
  unit_record& busy = gen::add_unit(64, 1, 10, 11);
  busy.needs_update = 2;
  u.moving = 1;
  EXPECT_TRUE(update());
  EXPECT_EQ(fought(2), 1);
  EXPECT_EQ(u.task_flag, 1);
  EXPECT_EQ(u.moving, 0);
  EXPECT_EQ(u.dest_x, u.x);
  EXPECT_EQ(t.alert2, 2);  // the last attacker
  EXPECT_EQ(t.target_unit, 2);
  EXPECT_EQ(t.needs_update, 2);
  EXPECT_EQ(near.alert, 2);
  EXPECT_EQ(near.action, 3);
  EXPECT_EQ(near.target_unit, 2);
  EXPECT_EQ(near.companion_state, 0);
  EXPECT_EQ(invulnerable.alert, 0);
  EXPECT_EQ(far.alert, 0);
  EXPECT_EQ(busy.alert, 0);
  EXPECT_EQ(u.change_bits & 0x200, 0);
  EXPECT_TRUE(sent_messages().empty());
}

// A target the blow fells does not fight back: the comrade beside the
// place where it fell joins the fight, but a man come back at the map's
// edge (at once, or when a level's clock brings the fallen back) walks for
// his post, not for a random cell as an enemy woken on the outer ring
// would.
TEST_F(EngageUpdate, ABlowThatFellsItsTargetWakesItsComradesNotIt) {
  struct felling_case {
    const char* name;
    int level;
    bool back_at_once;  // else brought back later, as level 28's clock does
  };
  const felling_case cases[] = {{"level 30: he comes back at once", 30, true},
                                {"level 28: he lies dead till the clock brings the fallen back", 28, false}};
  constexpr int slot = 61;  // an odd slot, which comes back
  for (const felling_case& c : cases) {
    SCOPED_TRACE(c.name);
    level_number = c.level;
    mission_countdown = -1;
    gen::build_map(W, H);
    unit_alert_flag = 1;
    unit_record& u = attacker();
    u.target_unit = slot;
    u.strength_store = 0;  // a blow every step
    u.health = u.max_health = 30000;
    unit_record& t = gen::add_unit(slot, 1, 11, 10);
    t.roster_id = 50;
    t.needs_update = 1;
    t.health = 1;
    unit_record& near = gen::add_unit(63, 1, 13, 11);
    near.needs_update = 1;
    for (int i = 0; i < 200 && t.status == 0 && t.y != 0; ++i) update();
    ASSERT_EQ(t.status, c.back_at_once ? 0 : 2);
    EXPECT_EQ(near.action, 3) << "the comrade beside the fallen man";
    EXPECT_EQ(near.target_unit, 2);
    if (!c.back_at_once) respawn_unit_at_map_edge(slot);
    ASSERT_EQ(t.status, 0);
    ASSERT_EQ(t.y, 0);
    update();
    EXPECT_NE(t.action, 3);
    EXPECT_NE(t.action, 4);
    EXPECT_EQ(t.target_cell, gen::cell_of(11, 10));
    EXPECT_EQ(t.dest_x, 11 * 25) << "walks for a cell other than his post";
    EXPECT_EQ(t.dest_y, 10 * 25);
  }
}

TEST_F(EngageUpdate, ContactInANetworkGameCancelsADisguise) {
  network_mode = 2;
  connected_machines = 2;
  unit_alert_flag = 1;
  for (int skill : {14, 15}) {
    SCOPED_TRACE(skill);
    sent_messages().clear();
    unit_record& u = attacker();
    u.skill_active[std::size_t(skill)] = 1;
    unit_record& t = gen::add_unit(60, 1, 11, 10);
    t.needs_update = 1;
    t.owner = 1;  // another machine's units are no friends
    unit_record& near = gen::add_unit(61, 1, 12, 11);
    near.needs_update = 1;
    EXPECT_TRUE(update());
    EXPECT_EQ(u.skill_active[14] + u.skill_active[15], 0);
    EXPECT_EQ(u.change_bits & 0x200, 0x200);
    ASSERT_EQ(sent_messages().size(), 1u);
    EXPECT_EQ(sent_messages()[0].type, 127u);
    EXPECT_EQ(sent_messages()[0].payload, (std::vector<std::uint8_t>{2, 0, std::uint8_t(skill), 0, 0, 0}));
    EXPECT_EQ(fought(2), 1);
    // Nobody wakes in a network game: each machine's own units do.
    EXPECT_EQ(near.alert, 0);
  }
}

TEST_F(EngageUpdate, TheFirstContactOfTheLevel) {
  // Level 1: every enemy holds for a while.
  level_number = 1;
  unit_record& u = gen::add_unit(60, 1, 11, 10);
  u.action = 4;
  u.weapon_range = 1;
  u.target_unit = 2;
  u.needs_update = 2;
  u.strength_store = 100;
  unit_record& t = gen::add_unit(2, 0, 10, 10);
  unit_record& other = gen::add_unit(61, 1, 30, 20);
  other.ambush_wait = 1;
  unit_record& offering = gen::add_unit(3, 0, 5, 5);
  offering.status_icon = 1;
  target_search_state = 1;
  EXPECT_TRUE(update());
  EXPECT_EQ(other.companion_state, 10);
  EXPECT_EQ(other.ambush_wait, 0);
  EXPECT_EQ(unit_alert_flag, 1);
  EXPECT_EQ(offering.status_icon, 0);  // offers of a parley are off
  EXPECT_EQ(target_search_state, 0);
  EXPECT_EQ(fought(60), 1);
  // A target offering a parley talks instead of fighting. (In single play
  // the offer already keeps the two apart.)
  reset_world_globals();
  level_number = 4;
  network_mode = 2;
  connected_machines = 2;
  gen::build_map(W, H);
  gen::add_unit(60, 1, 11, 10).action = 4;
  unit_table[60].target_unit = 2;
  unit_table[60].weapon_range = 1;
  unit_table[60].owner = 1;
  gen::add_unit(2, 0, 10, 10).status_icon = 1;
  EXPECT_TRUE(update());
  EXPECT_EQ(called("open_parley_window(2)"), 1);
  EXPECT_EQ(fought(60), 0);
  EXPECT_EQ(unit_alert_flag, 0);
  (void)t;
}

TEST_F(EngageUpdate, CannonsAndHuntingAnimals) {
  // A cannon object fires as its counter passes 50, heard when effects are on.
  effects_enabled = 1;
  unit_record& cannon = gen::add_unit(100, 53, 20, 20, 24);
  cannon.action = 3;
  cannon.firing_step = 49;
  unit_record& gunner = gen::add_unit(4, 0, 19, 20);
  cannon.leader_slot = 4;
  clear_sound_request_log();
  EXPECT_TRUE(update());
  EXPECT_EQ(cannon.firing_step, 50);
  EXPECT_EQ(launched(1), 0);
  EXPECT_TRUE(update());
  EXPECT_EQ(cannon.firing_step, 0);
  EXPECT_EQ(launched(1), 1);
  EXPECT_EQ(called("teach_skill_to_onlookers(4)"), 1);
  const auto& log = sound_request_log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const logged_sound_request& r) {
    return r.file.find("FX_CANN.WAV") != std::string::npos;
  }));
  // A gunner that is no slot teaches nobody.
  for (int bad : {150, 199, 255}) {
    cannon.leader_slot = std::uint8_t(bad);
    cannon.firing_step = 50;
    EXPECT_TRUE(update());
    EXPECT_EQ(launched(1), 1);
    EXPECT_EQ(called("teach_skill_to_onlookers(4)"), 0);
  }
  (void)gunner;
  cannon.status = 1;

  // A bear beside its prey bites; the prey wakes and turns on it.
  unit_record& bear = gen::add_unit(110, 2, 15, 15, 19);
  bear.action = 4;
  bear.target_unit = 70;
  bear.strength_store = 100;  // its counter counts, no bite falls yet
  unit_record& deer = gen::add_unit(70, 1, 16, 15);
  deer.strength_store = 100;
  EXPECT_TRUE(update());
  EXPECT_EQ(reloaded(110), 1);
  EXPECT_EQ(bear.task_flag, 1);
  EXPECT_EQ(deer.alert2, 110);
  EXPECT_EQ(deer.action, 4);
  EXPECT_EQ(deer.target_unit, 110);
  // Attacked, a wolf takes its attacker as target; without a known
  // attacker it only calms down.
  unit_record& wolf = gen::add_unit(111, 2, 25, 25, 38);
  wolf.alert = 2;
  wolf.alert2 = 5;
  gen::add_unit(5, 0, 28, 25);
  EXPECT_TRUE(update());
  EXPECT_EQ(wolf.action, 4);
  EXPECT_EQ(wolf.target_unit, 5);
  EXPECT_EQ(wolf.alert, 0);
  for (int bad : {150, 201, 255}) {
    wolf.action = 1;
    wolf.target_unit = 199;
    wolf.alert = 2;
    wolf.alert2 = std::uint8_t(bad);
    EXPECT_TRUE(update());
    EXPECT_EQ(wolf.alert, 0);
    EXPECT_EQ(wolf.action, 1);
    EXPECT_EQ(wolf.target_unit, 199);
  }
  // A hunting bear whose target is no unit gives up.
  bear.target_unit = 200;
  EXPECT_TRUE(update());
  EXPECT_EQ(bear.action, 1);
  // Melee is resolved anew each step.
  unit_table[7].combat_state2 = 1;
  EXPECT_TRUE(update());
  EXPECT_EQ(unit_table[7].combat_state2, 0);
}

TEST_F(EngageUpdate, CountsFromFilesStopAtTheTable) {
  unit_record& u = attacker();
  gen::add_unit(60, 1, 11, 10).strength_store = 100;
  unit_alert_flag = 1;
  people_count = 151;
  unit_count = 151;
  EXPECT_TRUE(update());
  EXPECT_EQ(fought(2), 1);
  people_count = -4;
  unit_count = 1 << 30;
  EXPECT_TRUE(update());
  (void)u;
}

}  // namespace
