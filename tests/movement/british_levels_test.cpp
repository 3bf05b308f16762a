// The British campaign's levels 1 to 18 on the generated folder: each starts
// as the game starts a level, is not over at its start, ends won when the
// party has done what its rule asks (units moved, met, killed or delivered
// as a player's orders would leave them, then the world steps on), and ends
// lost when its leader falls, or by its own loss.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "combat/character_ai.h"
#include "combat/damage.h"
#include "combat/line_of_sight.h"
#include "combat/unit_update.h"
#include "combat/weapon_range.h"
#include "combat/scripted_roles.h"
#include "generated_level_fixture.h"
#include "missions/demolition.h"
#include "missions/level_countdowns.h"
#include "missions/mission_clock.h"
#include "movement/boats.h"
#include "movement/path_requests.h"
#include "ui/message_window.h"
#include "ui/mission_characters.h"
#include "tools/levels/british_levels.h"
#include "tools/gen.h"
#include "tools/levels/campaign_map.h"
#include "world/cell_queries.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"

namespace {

class BritishLevels : public GeneratedLevelStep {
 protected:
  void SetUp() override {
    GeneratedLevelStep::SetUp();
    hero_roster_id = 23;
    leader_roster_id = 0;
    std::strcpy(player_name, "Joueur");
  }
  // The level as the briefing's OK starts it, and play begun.
  void start(int level) {
    level_number = level;
    set_local_side(0);
    ASSERT_EQ(start_level(), 1);
    reset_units_for_level(0);
    set_mission_time_limit(1);
    prepare_mission_characters(1);
    mission_end_code = 0;
    mission_outcome = -1;
    unit_alert_flag = 0;
  }
  // Whole steps of the game's tick (orders and fights, the walks and the
  // level's end, the characters' own minds) until done or n of them.
  template <typename Done>
  static void play(int n, Done done) {
    for (int i = 0; i < n && mission_end_code == 0 && !done(); ++i) {
      update_units();
      run_deferred_path();
      update_world();
      update_character_ai();
    }
  }
  // The world's steps (the units' orders and fights, then their walks and
  // the level's end), and the outcome after one more.
  static void run(int n) {
    for (int i = 0; i < n && mission_end_code == 0; ++i) {
      update_units();
      update_world();
    }
  }
  static int outcome() {
    run(1);
    return mission_outcome;
  }
  static unit_record& unit(int s) { return unit_table[std::size_t(s)]; }
  // A unit standing on a cell, as its walk there would leave it.
  static void put(int s, std::int32_t cell) {
    const std::int32_t target = unit(s).target_cell;
    place_unit(s, cell % map_width, cell / map_width, 8);
    unit(s).target_cell = target;
  }
  static std::int32_t cell_of(int x, int y) { return y * map_width + x; }
  // Member m walked up beside unit s.
  static void beside(int m, int s) { put(m, unit(s).cell + 1); }
  // Every own person back on the party's start cells.
  static void home() {
    int k = 0;
    for (int s = 0; s < people_count; ++s) {
      const unit_record& u = unit(s);
      if (u.status == 0 && u.side == 0 && k < 8) put(s, level_start_cells[std::size_t(k++)]);
    }
  }
  // The own persons under the player's hand.
  static int members() {
    int n = 0;
    for (int s = 0; s < people_count; ++s) {
      const unit_record& u = unit(s);
      const int t = u.task;
      n += u.status == 0 && u.side == 0 && t != 52 && t != 53 && t != 56 && t != 57 && t != 58 ? 1 : 0;
    }
    return n;
  }
  static void kill(int s) {
    unit(s).health = 0;
    damage_unit(s, 0);
  }
  // An enemy of the level killed by member 0.
  static void kill_an_enemy() {
    for (int s = first_npc_slot; s < people_count; ++s) {
      const unit_record& e = unit(s);
      if (e.status == 0 && e.side == 1 && e.ai_mode == 0) return kill(s);
    }
    ADD_FAILURE() << "no enemy";
  }
  // Every enemy of the level beaten by the party, which then stands on its
  // start cells again.
  static void beat_every_enemy() {
    for (int s = first_npc_slot; s < people_count; ++s) {
      const unit_record& e = unit(s);
      if (e.status == 0 && e.side == 1) kill(s);
    }
  }
  // Member 2 meets the joiner in slot s.
  static void meet(int s) {
    beside(2, s);
    EXPECT_EQ(run_joiner_task(s), 1);
    EXPECT_NE(unit(s).task, 53);
  }
  // The mission clock at its last step.
  static void clock_runs_out() {
    mission_countdown = 1;
    run_level_countdown(0);
    if (mission_end_code == 0) run_level_countdown(0);
  }
};

struct level_case {
  int level;
  // What the player does to win.
  std::function<void()> win;
};

TEST_F(BritishLevels, EachLevelIsWonByItsRuleAndLostWithItsLeader) {
  auto contact_and_kill = [] {
    unit_alert_flag = 1;
    kill_an_enemy();
  };
  auto contact = [] { unit_alert_flag = 1; };
  const level_case cases[] = {
      {1, contact_and_kill},
      {2, contact},
      {3, contact},
      {4,
       [] {
         // The key holder is the hero, come with the party as an ally; met,
         // he makes for the house.
         unit_record& holder = unit(gen::level4_key_holder_slot);
         ASSERT_EQ(holder.inside_state, 4);
         EXPECT_EQ(holder.side, 3);
         EXPECT_EQ(holder.cell, level_start_cells[gen::level4_key_holder_slot]);
         meet(gen::level4_key_holder_slot);
         unit_alert_flag = 1;
         play(600, [&] { return holder.cell == holder.target_cell; });
         ASSERT_EQ(holder.cell, holder.target_cell);
         EXPECT_EQ(mission_outcome, -1);  // not before he is delivered
         put(1, cell_of(gen::level4_house_x0, gen::level4_house_y0));
         run(2);
         EXPECT_EQ(holder.inside_state, 2);  // delivered: the trap is sprung
         EXPECT_EQ(demolition_countdown, 200);
         run_demolition_event();
         home();
       }},
      {5,
       [] {
         // The flag does not end it: a Frenchman beaten and the party back
         // on its start cells, the farm is held till the hourglass runs out.
         unit_alert_flag = 1;
         kill_an_enemy();
         home();
         EXPECT_EQ(outcome(), -1);
         clock_runs_out();
       }},
      {6, contact_and_kill},
      {7,
       [] {
         // The east bank's cannon is served by slot 96 until he falls.
         ASSERT_EQ(unit(96).action, 5);
         unit_alert_flag = 1;
         EXPECT_EQ(outcome(), -1);
         kill(96);
       }},
      {8,
       [] {
         unit_alert_flag = 1;
         meet(7);
         EXPECT_EQ(unit(7).side, 0);  // she has joined the party, which brings her home
         EXPECT_EQ(mission_countdown, 1000);
         home();
       }},
      {9,
       [] {
         unit_alert_flag = 1;
         EXPECT_EQ(outcome(), -1);  // the charge is not lit
         arm_level_demolition();
         run_demolition_event();
       }},
      {10,
       [] {
         // The flag does not end it: the war party met, one of it killed
         // and the party back on its start cells, Rudd still waits.
         unit_alert_flag = 1;
         kill_an_enemy();
         for (int m : {0, 2, 3}) put(m, level_start_cells[std::size_t(m)]);
         EXPECT_EQ(outcome(), -1);
         EXPECT_EQ(unit(1).task, 53);
         meet(1);
         EXPECT_EQ(mission_countdown, 100);
         clock_runs_out();
       }},
      {11,
       [] {
         // The canoe waits with its rowers until dawn; only then may the
         // party leave.
         EXPECT_NE(boat_records[0].hold, 0);
         EXPECT_EQ(boat_records[0].crew[1], 8);
         unit_alert_flag = 1;
         kill_an_enemy();
         EXPECT_EQ(outcome(), -1);
         clock_runs_out();
         EXPECT_EQ(mission_countdown, -1);
         EXPECT_EQ(boat_records[0].hold, 0);
       }},
      {12, contact},
      {13,
       [] {
         unit_alert_flag = 1;
         beat_every_enemy();
       }},
      {14,
       [] {
         meet(5);
         clock_runs_out();
       }},
      {15,
       [] {
         beside(1, 56);
         run(1);
         update_character_ai();
         ASSERT_EQ(unit(56).ai_mode, 1);  // taken prisoner
         put(56, level_start_cells[7]);
         put(1, level_start_cells[1]);
         unit_alert_flag = 1;
         kill_an_enemy();
       }},
      {16,
       [] {
         beside(1, 51);
         run(1);
         update_character_ai();
         ASSERT_EQ(unit(51).ai_mode, 1);
         put(51, level_start_cells[6]);
         put(1, level_start_cells[1]);
         unit_alert_flag = 1;
         kill(52);
       }},
      {17,
       [] {
         // The French wait beyond the creek until somebody steps out before
         // the outpost's gate.
         ASSERT_NE(unit(50).companion_state, 0);
         put(1, cell_of(20, gen::level17_gate_row));
         run(1);
         EXPECT_EQ(unit(50).companion_state, 0);
         // One of them beaten and one of ours fallen beyond the gate, the
         // others still there: the flag's ground holds only its keeper
         // among the redcoats, and the level goes on until they are home.
         unit_alert_flag = 1;
         kill_an_enemy();
         kill(3);
         for (int m = 0; m < 3; ++m) put(m, cell_of(18 + m, gen::level17_gate_row - 2));
         EXPECT_EQ(outcome(), -1);
         // Home, while another of the French has come over the bridge and
         // stands before the gate: the charge is not beaten yet.
         const int charging = gen::level17_first_french + gen::level17_french - 1;
         put(charging, cell_of(20, gen::level17_gate_row - 1));
         home();
         EXPECT_EQ(outcome(), -1);
         kill(charging);
         home();
       }},
      {18,
       [] {
         // The hero fights for the French in the fort, his bodyguard with him.
         EXPECT_EQ(unit(8).cell, 1521);
         EXPECT_EQ(unit(8).side, 1);
         EXPECT_EQ(unit(55).status, 0);
         // The golden key lies in the guard hut; its bearer opens the small
         // gate in the west wall, and from inside the main gate opens.
         EXPECT_EQ(item_plane[cell_of(gen::level18_key_x, gen::level18_key_y)] % 128, 1);  // 128: a level's own
         unit(1).inventory[3] = 1;
         put(1, 1805);
         run(1);
         EXPECT_EQ(tile_plane[1806], 1535);
         put(2, 2912);
         run(1);
         EXPECT_EQ(tile_plane[3012], 1521);
         home();
         unit_alert_flag = 1;
         EXPECT_EQ(outcome(), -1);
         kill(gen::level18_commander_slot);
       }},
  };
  for (const level_case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    start(c.level);
    EXPECT_EQ(outcome(), -1);
    // The party's count, which ends the level lost at 0, is its members.
    EXPECT_EQ(level_counter_2, members());
    c.win();
    EXPECT_EQ(outcome(), 0);

    start(c.level);
    EXPECT_EQ(outcome(), -1);
    kill(0);
    EXPECT_EQ(mission_outcome, 1);
  }
  unit_alert_flag = 0;
}

// The French the briefings send the party to meet are there when it comes:
// level 6's stand their ground (an enemy without a task leaves the map at
// the first step), with a picket at the south bridge; level 9's guards keep
// the hut with the charge; level 11's come up from the south in the night
// to the party standing on its start cells, which shoots them there.
TEST_F(BritishLevels, TheFrenchTheBriefingsNameAreThereToBeMet) {
  const auto near = [](const unit_record& u, int x, int y, int d) {
    const int dx = u.cell % map_width - x, dy = u.cell / map_width - y;
    return dx * dx + dy * dy <= d * d;
  };
  const auto french_near = [&](int x, int y, int d) {
    for (int s = first_npc_slot; s < people_count; ++s)
      if (unit(s).status == 0 && unit(s).side == 1 && near(unit(s), x, y, d)) return true;
    return false;
  };
  // Met after the steps, or (when `on_the_way`) at some step among them.
  const struct {
    int level, steps;
    bool on_the_way;
    std::function<bool()> met;
  } cases[] = {
      {6, 20, false,
       [] {
         int french = 0;
         for (int s = 50; s < gen::level6_hero_slot; ++s) {
           if (unit(s).status == 1) continue;  // a slot the level leaves empty
           if (unit(s).status != 0 || unit(s).task != 1) return false;
           ++french;
         }
         if (french < 11) return false;  // the north bridge's post, the camp and the picket
         for (const auto& post : gen::level6_picket)
           if (unit(post.slot).cell != cell_of(post.x, post.y)) return false;
         return true;
       }},
      {9, 20, false, [&] { return french_near(22, 19, 5); }},
      {11, 600, true,
       [] {
         // One of them lies shot on the landing, north of the edge's rows.
         for (int s = 50; s < 56; ++s)
           if (unit(s).status == 2 && unit(s).cell / map_width < 25) return unit_alert_flag != 0;
         return false;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    start(c.level);
    play(c.steps, [&] { return c.on_the_way && c.met(); });
    EXPECT_TRUE(c.met());
    EXPECT_EQ(mission_outcome, -1);
  }
  unit_alert_flag = 0;
}

// The wild animals of the campaign map keep to their woods and to the
// river: with the party at its camp for the 90 s its march to the south
// bridge takes, no Frenchman of a post or a camp falls to them and none of
// them dies (no trap lies where they go).
TEST_F(BritishLevels, TheCampaignMapsAnimalsLeaveThePostsAlone) {
  for (int level : {6, 7}) {
    SCOPED_TRACE("level " + std::to_string(level));
    start(level);
    std::vector<int> present;
    for (int s = first_npc_slot; s < unit_count; ++s)
      if (unit(s).status == 0) present.push_back(s);
    ASSERT_GT(present.size(), 25u);
    play(1500, [] { return false; });
    for (const int s : present)
      EXPECT_EQ(unit(s).status, 0) << "slot " << s << ", sprite " << int(unit(s).sprite_code);
    EXPECT_EQ(mission_outcome, -1);
  }
}

// Each hero waiting on a British level to join the party (level 10's guide,
// level 11's scout, level 14's trapper) joins it when a member comes up to
// him as every joiner does: his "Utiliser" box (kind 21) opens on him, and a
// hero of the roster is one of the volunteers from then on.
TEST_F(BritishLevels, EachWaitingHeroJoinsWithHisWord) {
  const struct {
    int level;
    const char* name;
  } cases[] = {{10, "Rudd"}, {11, "Stroud"}, {14, "Jacob Moss"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    start(c.level);
    reset_party_list();
    int slot = -1;
    for (int s = 1; s < 8 && slot < 0; ++s)
      if (unit(s).status == 0 && unit(s).side == 0 && unit(s).task == 53) slot = s;
    ASSERT_GE(slot, 0);
    EXPECT_STREQ(unit(slot).name, c.name);
    current_message_kind = -1;
    meet(slot);
    EXPECT_EQ(current_message_kind, 21);
    EXPECT_EQ(joined_unit, slot);
    const std::uint8_t id = unit(slot).roster_id;
    if (id < roster_size) EXPECT_EQ(std::count(party_list.begin(), party_list.end(), id), 1);
  }
  reset_party_list();
}

// Level 6: the hero waits in the hut east of the river as a joiner inside a
// building, unseen until a member comes in; met there he does not join
// (on this level nobody inside a building does), and seen there he is the
// traitor the mission's end tells of.
TEST_F(BritishLevels, Level6sHeroWaitsInTheHutAndNeverJoins) {
  start(6);
  const unit_record& hero = unit(gen::level6_hero_slot);
  ASSERT_EQ(hero.status, 0);
  EXPECT_EQ(hero.side, 1);  // the hero's copy, gone over
  EXPECT_EQ(hero.task, 53);
  EXPECT_NE(hero.inside_state, 0);
  EXPECT_EQ(region_plane[hero.cell], 5);
  EXPECT_NE(hero.hidden_inside, 0);
  EXPECT_EQ(building_contact_state, 0);
  put(1, hero.cell - 1);  // in the hut beside him
  run(2);
  EXPECT_EQ(hero.hidden_inside, 0);
  EXPECT_EQ(run_joiner_task(gen::level6_hero_slot), 0);
  update_character_ai();
  EXPECT_EQ(hero.task, 53);
  EXPECT_EQ(building_contact_state, 2);
  EXPECT_EQ(mission_outcome, -1);
}

// The levels' own losses: the settler's wife still held when the clock runs
// out, the party home without a prisoner, the second fallen.
TEST_F(BritishLevels, LevelsAreLostByTheirOwnLosses) {
  const struct {
    int level;
    std::function<void()> lose;
    int outcome;
  } cases[] = {
      {8, [] { clock_runs_out(); }, 1},
      {15,
       [] {
         unit_alert_flag = 1;
         kill_an_enemy();
       },
       9},
      {16,
       [] {
         unit_alert_flag = 1;
         kill(52);
       },
       9},
      {3,
       [] {
         unit_alert_flag = 1;
         kill(1);
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    start(c.level);
    c.lose();
    EXPECT_EQ(outcome(), c.outcome);
  }
  unit_alert_flag = 0;
}

// Every unit a level places stands where the level means it, as a level
// maker places people: no three people of one side, nor three animals, side
// by side in a row or a grid (evenly spaced in a line, at most three cells
// apart); no two animals together; the animals away from the party's start
// cells. The British levels and the French first, which shares their map.
TEST_F(BritishLevels, TheLevelsPeopleAndAnimalsAreNotLaidOutInRows) {
  for (int level = 1; level <= 19; ++level) {
    // Level 12's canoe crews sit in a row in their canoes.
    if (level == 12) continue;
    SCOPED_TRACE("level " + std::to_string(level));
    load(("level" + std::to_string(level)).c_str(), level, level == 19 ? 1 : 0);
    struct placed {
      int slot, side, x, y;
    };
    std::vector<placed> units;
    for (int s = first_npc_slot; s < unit_count; ++s) {
      const unit_record& u = unit(s);
      if (u.status == 0) units.push_back({s, u.side, u.cell % map_width, u.cell / map_width});
    }
    ASSERT_FALSE(units.empty());
    const auto at = [&](int side, int x, int y) {
      for (const placed& p : units)
        if (p.side == side && p.x == x && p.y == y) return true;
      return false;
    };
    for (const placed& a : units)
      for (const placed& b : units) {
        if (a.slot == b.slot || a.side != b.side) continue;
        const int dx = b.x - a.x, dy = b.y - a.y;
        if (std::max(std::abs(dx), std::abs(dy)) <= 3)
          EXPECT_FALSE(at(a.side, b.x + dx, b.y + dy)) << "slots " << a.slot << " and " << b.slot << " in a row";
        if (a.side == 2)
          EXPECT_GT(std::max(std::abs(dx), std::abs(dy)), 1) << "animals " << a.slot << " and " << b.slot;
      }
    for (const placed& a : units) {
      if (a.side != 2) continue;
      for (const std::int32_t c : level_start_cells) {
        if (c < 0 || c >= map_cell_count) continue;
        const int d = std::max(std::abs(c % map_width - a.x), std::abs(c / map_width - a.y));
        EXPECT_GE(d, 6) << "animal " << a.slot << " by the party's start";
      }
    }
  }
}

// Level 18: the small gate shows in the west wall, where the orders put it.
// A click on the main gate does not open it; the briefing says where to
// stand instead, and a member who stands there, just inside the middle of
// the gate, opens it. The traitor they name stands where they say.
TEST_F(BritishLevels, Level18sOrdersSayWhereTheMainGateOpensFrom) {
  const std::string briefing = std::string(gen::british_level_texts(18)->orders) +
                               gen::british_level_texts(18)->objectives;
  EXPECT_NE(briefing.find("Dedans, ouvrez la grande en vous tenant juste derri\xe8re elle."), std::string::npos)
      << briefing;
  start(18);
  // The small gate the orders send the key to shows as one: wooden planks
  // in the stone of the west wall, shut.
  EXPECT_NE(briefing.find("la petite porte de bois du mur ouest"), std::string::npos);
  // The hero's copy the level start puts in the fort, on the enemy's side,
  // is where the orders say the traitor is.
  EXPECT_NE(briefing.find("Le tra\xeetre est au corps de garde"), std::string::npos);
  EXPECT_EQ(unit(8).side, 1);
  EXPECT_EQ(region_plane[unit(8).cell], 2);  // the guard house
  const std::int32_t small_gate = cell_of(6, 18);
  EXPECT_GE(tile_plane[small_gate], 1509);  // the forts' gates and posts
  EXPECT_LE(tile_plane[small_gate], 1535);
  EXPECT_NE(is_cell_blocked(small_gate), 0);
  EXPECT_EQ(tile_plane[small_gate - map_width], 430);  // the stone north and south of it
  EXPECT_EQ(tile_plane[small_gate + map_width], 430);
  constexpr std::uint16_t shut_gate = 1518;
  std::vector<std::int32_t> gate;
  for (std::int32_t c = 0; c < map_cell_count; ++c)
    if (tile_plane[c] == shut_gate) gate.push_back(c);
  ASSERT_EQ(gate.size(), 5u);
  const std::int32_t middle = gate[2];
  EXPECT_EQ(gate.back() - gate.front(), 4);  // one row across the south wall
  EXPECT_GT(middle / map_width, unit(gen::level18_commander_slot).cell / map_width);
  put(1, middle - map_width);
  run(2);
  for (const std::int32_t c : gate) EXPECT_NE(tile_plane[c], shut_gate) << c % map_width;
}

// Level 18: each man of the garrison keeps his post until he sees the
// party. With the party come in by the small gate and standing against the
// west wall, the west yard's Indian, who sees the gate's passage from his
// post, comes at it, and the traitor's guard with him, as the objectives
// say; every other sentry keeps his post.
TEST_F(BritishLevels, Level18sSentriesKeepTheirPostsTillTheySeeTheParty) {
  const std::string objectives = gen::british_level_texts(18)->objectives;
  EXPECT_NE(objectives.find("l'Indien de la cour et le garde du tra\xeetre accourent"), std::string::npos)
      << objectives;
  EXPECT_EQ(objectives.find("les sentinelles gardent leur poste"), std::string::npos) << objectives;
  start(18);
  for (int m = 0; m < 4; ++m) put(m, cell_of(8, 19 + m));
  play(200, [] { return false; });
  const auto on_post = [](const gen::guard_post& p) {
    return unit(p.slot).status == 0 && unit(p.slot).cell == cell_of(p.x, p.y);
  };
  const gen::guard_post& yard = gen::level18_garrison[1];
  EXPECT_FALSE(on_post(yard));
  EXPECT_FALSE(on_post({55, 20, 15}));  // the traitor's guard, in the guard house
  for (const gen::guard_post& p : gen::level18_garrison)
    if (p.slot != yard.slot) EXPECT_TRUE(on_post(p)) << p.slot;
}

// Level 12: the lake runs from the map's north edge to its south edge, as
// the briefing says: a member sent on foot to the camp's shore, and a man
// of the camp sent to the party's flag, each keeps to his own side of it.
TEST_F(BritishLevels, Level12sLakeIsCrossedByCanoeOnly) {
  const struct {
    const char* who;
    int slot, to_x, to_y;
    bool west;  // starts west of the lake
  } cases[] = {{"a member", 1, 31, 10, true}, {"a man of the camp", 53, 9, 9, false}};
  constexpr int lake_west = 13, lake_east = 28;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    start(12);
    const auto water = [](std::int32_t cell) { return tile_plane[cell] >= 797 && tile_plane[cell] <= 834; };
    for (int r = 1; r < map_height - 1; ++r)
      EXPECT_TRUE(water(cell_of(lake_west, r)) && water(cell_of(lake_east, r))) << "row " << r;
    path_target_cell = cell_of(c.to_x, c.to_y);
    plan_unit_path(c.slot);
    bool crossed = false;
    play(800, [&] {
      const int col = unit(c.slot).cell % map_width;
      crossed = crossed || (c.west ? col > lake_east : col < lake_west);
      return crossed;
    });
    EXPECT_FALSE(crossed);
  }
}

// Level 18: the way the leader walks from the golden key round the fort's
// south-west corner and along its west wall to the small gate lies in the
// sight of no cell inside the fort (a soldier looks over a wall he stands
// beside; 11 cells is an Indian's sight), but the small gate's own passage.
TEST_F(BritishLevels, Level18sWayToTheSmallGateIsHiddenFromTheGarrison) {
  start(18);
  for (int s = 1; s < people_count; ++s) unit(s).status = 2;  // the leader alone
  put(0, cell_of(gen::level18_key_x, gen::level18_key_y));
  const std::int32_t gate_front = cell_of(5, 18), passage = cell_of(7, 18);
  path_target_cell = gate_front;
  plan_unit_path(0);
  std::vector<std::int32_t> way;
  for (int n = 0; n < 2000 && unit(0).cell != gate_front; ++n) {
    update_world();
    if (unit(0).cell / map_width <= 31 && (way.empty() || way.back() != unit(0).cell)) way.push_back(unit(0).cell);
  }
  ASSERT_EQ(unit(0).cell, gate_front);
  ASSERT_GE(way.size(), 10u);
  for (const std::int32_t c : way)
    for (int y = 11; y < 30; ++y)
      for (int x = 7; x < 34; ++x) {
        const std::int32_t from = cell_of(x, y);
        const int dx = x - c % map_width, dy = y - c / map_width;
        if (dx * dx + dy * dy > 11 * 11 || from == passage || is_cell_blocked(from) != 0) continue;
        walk_sight_line(from, c, from);
        EXPECT_NE(sight_block, 0) << "cell " << c % map_width << "," << c / map_width << " seen from " << x << ","
                                  << y;
      }
}

// No member of the party starts hidden under a tree of the woods that
// grow near the flag: a newcomer sees his whole party.
TEST_F(BritishLevels, ThePartyStartsOnOpenGround) {
  for (int level = 1; level <= 18; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    start(level);
    if (HasFatalFailure()) return;
    for (int m = 0; m < party_count && m < 8; ++m) {
      if (unit(m).status != 0 || unit(m).side != 0) continue;
      const int tile = tile_plane[unit(m).cell];
      EXPECT_FALSE(tile >= 266 && tile < 386) << "member " << m << " on tree " << tile;
    }
  }
}

// Level 13: the pond south-east of the flag, drawn as water with a beaver
// swimming in it, is deep water: a member sent across it, to the ground
// east of it, walks round it and never stands in it.
TEST_F(BritishLevels, Level13sPondIsNotWalkedOn) {
  start(13);
  const auto in_pond = [](std::int32_t c) {
    const int x = c % map_width, y = c / map_width;
    return x >= 30 && x <= 35 && y >= 20 && y <= 24;
  };
  const std::int32_t beyond = cell_of(37, 22);
  path_target_cell = beyond;
  plan_unit_path(1);
  bool wet = false;
  play(800, [&] {
    wet = wet || in_pond(unit(1).cell);
    return unit(1).cell == beyond;
  });
  EXPECT_FALSE(wet);
  EXPECT_EQ(unit(1).cell, beyond);
  EXPECT_TRUE(in_pond(unit(100).cell));  // its beaver
}

// The French of levels 1, 2, 3 and 15 stay in play as their orders tell of
// them (an enemy without a task walks off the map at its target cell): the
// watch and the camps keep their places while nobody comes near, and the
// patrol of level 1 and the sentry of level 3 walk their rounds, each man
// through his points and back to the first again and again, the patrol's
// three men together.
TEST_F(BritishLevels, TheFieldsFrenchKeepTheirPostsAndWalkTheirRounds) {
  const struct {
    int level;
    std::size_t walkers;  // men on a round
  } cases[] = {{1, 3}, {2, 0}, {3, 1}, {15, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    start(c.level);
    std::map<int, std::int32_t> post;
    std::vector<int> walkers;
    for (int s = first_npc_slot; s < people_count; ++s) {
      const unit_record& u = unit(s);
      if (u.status != 0 || u.side != 1) continue;
      post[s] = u.cell;
      if (u.task == 2 && u.patrol_state >= 3) walkers.push_back(s);
    }
    ASSERT_GE(post.size(), 3u);
    ASSERT_EQ(walkers.size(), c.walkers);
    std::map<int, int> rounds, last_point;  // returns to the first point; the last point reached
    int spread = 0;
    play(2400, [&] {
      for (const int s : walkers) {
        const unit_record& u = unit(s);
        for (int k = 0; k < u.patrol_state; ++k)
          if (u.cell == u.patrol_points[k].cell && k != last_point[s]) {
            if (k == 0) ++rounds[s];
            last_point[s] = k;
          }
        const unit_record& first = unit(walkers.front());
        spread = std::max({spread, std::abs(u.cell % map_width - first.cell % map_width),
                           std::abs(u.cell / map_width - first.cell / map_width)});
      }
      return false;
    });
    EXPECT_EQ(mission_outcome, -1);
    for (const auto& [s, cell] : post) {
      EXPECT_EQ(unit(s).status, 0) << s;
      if (std::find(walkers.begin(), walkers.end(), s) == walkers.end()) EXPECT_EQ(unit(s).cell, cell) << s;
    }
    for (const int s : walkers) EXPECT_GE(rounds[s], 2) << s;
    EXPECT_LE(spread, 6);
  }
}

// Where the British levels' orders put what they name, their maps have it:
// level 4's powder and its keeper lie in the house south-east of the flag,
// not in the empty hut east of it; level 5's cave opens among the trees of
// a wood east of the stream; level 7's gun stands at the end of the track
// that comes over the south bridge, which leads nowhere else; level 15's
// officer is unarmed, as level 16's is; level 18's key lies in the middle
// of its hut.
TEST_F(BritishLevels, EachLevelsOrdersPutWhatTheyNameWhereItsMapHasIt) {
  const auto tile = [](int x, int y) { return int(tile_plane[y * map_width + x]); };
  constexpr int track = 84;
  // The cells of a building's region, as the rectangle round them.
  struct rect {
    int x0, y0, x1, y1;
  };
  const auto region_of = [](int region) {
    rect r{map_width, map_height, -1, -1};
    for (std::int32_t c = 0; c < map_width * map_height; ++c)
      if (region_plane[c] == region)
        r = {std::min(r.x0, c % map_width), std::min(r.y0, c / map_width), std::max(r.x1, c % map_width),
             std::max(r.y1, c / map_width)};
    return r;
  };
  // The kind of the item on a cell, laid with the level (+128) or not.
  const auto item_kind = [](std::int32_t c) { return item_plane[c] >= 128 ? item_plane[c] - 128 : item_plane[c]; };
  const struct {
    int level;
    const char* told;
    std::function<void()> holds;
  } cases[] = {
      {4, "Dans la maison du sud-est, au-del\xe0 de la petite cabane vide \xe0 l'est du drapeau",
       [&] {
         const int flag_x = level_start_cells[0] % map_width + 2, flag_y = level_start_cells[0] / map_width - 1;
         ASSERT_EQ(tile(flag_x, flag_y), 851);
         // The keeper and his powder in one building, south-east of the flag.
         const unit_record& keeper = unit(gen::level4_enemy_slot);
         const int house = region_plane[keeper.cell];
         ASSERT_NE(house, 0);
         EXPECT_EQ(region_plane[cell_of(gen::level4_charge_x, gen::level4_charge_y)], house);
         EXPECT_EQ(item_kind(cell_of(gen::level4_charge_x, gen::level4_charge_y)), 41);  // the powder
         const rect h = region_of(house);
         EXPECT_GT(h.x0, flag_x + 5);
         EXPECT_GT(h.y0, flag_y);
         // The hut due east of the flag, nearer, holds nobody and nothing.
         int hut = 0;
         for (int x = flag_x + 1; x < map_width && hut == 0; ++x) hut = region_plane[cell_of(x, flag_y)];
         ASSERT_NE(hut, 0);
         EXPECT_NE(hut, house);
         const rect e = region_of(hut);
         EXPECT_LT(e.x0, h.x0);
         for (int y = e.y0; y <= e.y1; ++y)
           for (int x = e.x0; x <= e.x1; ++x) {
             EXPECT_EQ(occupancy_plane[cell_of(x, y)], 0) << x << ", " << y;
             EXPECT_EQ(item_plane[cell_of(x, y)], 0) << x << ", " << y;
           }
       }},
      {5, "dans les bois de l'est, au-del\xe0 du ruisseau",
       [&] {
         constexpr int cave_mouth = 144, stream_x = 35;
         int mx = -1, my = -1;
         for (std::int32_t c = 0; c < map_width * map_height; ++c)
           if (tile_plane[c] == cave_mouth) mx = c % map_width, my = c / map_width;
         ASSERT_GT(mx, stream_x);
         // Trees all round it, on each side: a wood, not its edge nor a few
         // lone trees.
         const auto trees = [&](int x0, int y0, int x1, int y1) {
           int n = 0;
           for (int y = std::max(y0, 0); y <= std::min(y1, map_height - 1); ++y)
             for (int x = std::max(x0, 0); x <= std::min(x1, map_width - 1); ++x)
               n += tile(x, y) >= 266 && tile(x, y) <= 385 ? 1 : 0;
           return n;
         };
         EXPECT_GE(trees(mx - 6, my - 6, mx + 6, my + 6), 35);
         EXPECT_GE(trees(mx - 6, my - 6, mx + 6, my - 2), 6) << "north";
         EXPECT_GE(trees(mx - 6, my + 2, mx + 6, my + 6), 6) << "south";
         EXPECT_GE(trees(mx - 6, my - 6, mx - 2, my + 6), 6) << "west";
         EXPECT_GE(trees(mx + 2, my - 6, mx + 6, my + 6), 6) << "east";
       }},
      {7, "au bout de la piste, au-del\xe0 du pont du sud",
       [&] {
         // The track's cells that a walker along it reaches from the east
         // end of the south bridge.
         const int bridge_end_x = gen::campaign_river_x(120) + 4;
         ASSERT_EQ(tile(bridge_end_x, 120), track);
         std::vector<bool> along(std::size_t(map_width * map_height), false);
         std::vector<std::int32_t> open{cell_of(bridge_end_x, 120)};
         along[std::size_t(open.back())] = true;
         while (!open.empty()) {
           const std::int32_t c = open.back();
           open.pop_back();
           for (int dy = -1; dy <= 1; ++dy)
             for (int dx = -1; dx <= 1; ++dx) {
               const int x = c % map_width + dx, y = c / map_width + dy;
               if (x < 0 || y < 0 || x >= map_width || y >= map_height || tile(x, y) != track) continue;
               if (along[std::size_t(cell_of(x, y))]) continue;
               along[std::size_t(cell_of(x, y))] = true;
               open.push_back(cell_of(x, y));
             }
         }
         // It leads up to the gun's crew cell, behind the breech, and
         // goes no further east.
         const int crew_x = gen::level7_cannon_x - 1, y = gen::level7_cannon_y;
         bool reaches = false, beyond = false;
         for (int dy = -1; dy <= 1; ++dy)
           for (int dx = -1; dx <= 1; ++dx) reaches = reaches || along[std::size_t(cell_of(crew_x + dx, y + dy))];
         for (int dy = -3; dy <= 3; ++dy)
           for (int x = gen::level7_cannon_x + 1; x < gen::level7_cannon_x + 8; ++x)
             beyond = beyond || tile(x, y + dy) == track;
         EXPECT_TRUE(reaches);
         EXPECT_FALSE(beyond);
         // Nor does it run on past the gun to the north: who follows it to
         // its end finds the gun.
         int northmost = map_height;
         for (std::int32_t c = 0; c < map_width * map_height; ++c)
           if (along[std::size_t(c)]) northmost = std::min(northmost, c / map_width);
         EXPECT_GE(northmost, y - 2);
       }},
      {15, "leur officier, sans arme",
       [&] {
         // Dressed as the man without arms, as level 16's officer is, and
         // with no musket's reach.
         constexpr int officer = 56;
         EXPECT_EQ(unit(officer).sprite_code, 17);
         EXPECT_NE(unit(officer).weapon_kind, 4);
         EXPECT_LT(weapon_range(officer), 7);
       }},
      {18, "La cl\xe9 en or est au milieu de la cabane des gardes",
       [&] {
         const std::int32_t key = cell_of(gen::level18_key_x, gen::level18_key_y);
         ASSERT_EQ(item_kind(key), 1);  // the golden key
         const rect hut = region_of(region_plane[key]);
         ASSERT_NE(region_plane[key], 0);
         EXPECT_EQ(gen::level18_key_x * 2, hut.x0 + hut.x1);
         EXPECT_EQ(gen::level18_key_y * 2, hut.y0 + hut.y1);
         EXPECT_GT(hut.x1 - hut.x0, 1);  // a middle to it, not a corner
         EXPECT_GT(hut.y1 - hut.y0, 1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    start(c.level);
    if (HasFatalFailure()) return;
    EXPECT_NE(std::string(gen::british_level_texts(c.level)->orders).find(c.told), std::string::npos);
    c.holds();
  }
}

// The wall across the field of levels 1 to 4, 9, 15 and 19 runs from the
// map's west edge: from the party's side the field north of it is reached
// round its east end only, the way the orders of levels 1 and 2 send the
// party.
TEST_F(BritishLevels, TheFieldsWallIsPassedRoundItsEastEndOnly) {
  constexpr int wall_row = 17;
  for (const int level : {1, 2, 3, 4, 9, 15, 19}) {
    SCOPED_TRACE("level " + std::to_string(level));
    start_for_side(level, level >= 19 ? 1 : 0);
    if (HasFatalFailure()) return;
    int east_end = 1;
    while (east_end + 1 < map_width && is_cell_blocked(cell_of(east_end + 1, wall_row)) != 0) ++east_end;
    ASSERT_GT(east_end, 10);
    // The cells a walker reaches from the leader's, within the columns
    // given.
    const auto north_reached = [&](int last_column) {
      std::vector<bool> seen(std::size_t(map_width * map_height), false);
      std::vector<std::int32_t> open{unit(0).cell};
      seen[std::size_t(open.back())] = true;
      while (!open.empty()) {
        const std::int32_t c = open.back();
        open.pop_back();
        if (c / map_width < wall_row) return true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int x = c % map_width + dx, y = c / map_width + dy;
            if (x < 0 || y < 0 || x > last_column || y >= map_height || seen[std::size_t(cell_of(x, y))]) continue;
            // No squeezing between two blocked cells on a diagonal step.
            if (dx != 0 && dy != 0 &&
                (is_cell_blocked(cell_of(x, c / map_width)) != 0 || is_cell_blocked(cell_of(c % map_width, y)) != 0))
              continue;
            if (is_cell_blocked(cell_of(x, y)) != 0) continue;
            seen[std::size_t(cell_of(x, y))] = true;
            open.push_back(cell_of(x, y));
          }
      }
      return false;
    };
    EXPECT_FALSE(north_reached(east_end)) << "a way north west of the wall's end at column " << east_end;
    EXPECT_TRUE(north_reached(map_width - 1));
  }
}

// Level 5: the French wait in the wood in the north-west and come out of it
// wave after wave, round the wall's east end to the farm, where the party
// waiting by its flag meets them.
TEST_F(BritishLevels, Level5sFrenchComeOutOfTheWoodToTheFarm) {
  start(5);
  const auto in_the_wood = [](const unit_record& u) { return u.cell % map_width < 17 && u.cell / map_width < 13; };
  const auto at_the_farm = [](const unit_record& u) {
    return std::abs(u.cell % map_width - 22) <= 5 && std::abs(u.cell / map_width - 20) <= 4;
  };
  std::vector<int> french;
  for (int s = first_npc_slot; s < people_count; ++s)
    if (unit(s).status == 0 && unit(s).side == 1) french.push_back(s);
  ASSERT_GE(french.size(), 4u);
  for (const int s : french) EXPECT_TRUE(in_the_wood(unit(s))) << s;
  int came = 0;
  play(1200, [&] {
    for (const int s : french) came += at_the_farm(unit(s)) ? 1 : 0;
    return came > 0;
  });
  EXPECT_GT(came, 0);
  // The next waves still wait in the wood.
  int waiting = 0;
  for (const int s : french) waiting += in_the_wood(unit(s)) ? 1 : 0;
  EXPECT_GE(waiting, 2);
  EXPECT_EQ(mission_outcome, -1);
}

}  // namespace
