// The French campaign's levels 19 to 36 on the generated folder: each
// starts as the briefing's OK starts it, is not over at its start, is won
// by doing what its rule asks, and is lost when the leader falls or by the
// level's own loss.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "generated_level_fixture.h"

#include "combat/character_ai.h"
#include "combat/damage.h"
#include "combat/unit_update.h"
#include "combat/unit_orders.h"
#include "missions/demolition.h"
#include "missions/level_countdowns.h"
#include "missions/map_triggers.h"
#include "missions/mission_clock.h"
#include "missions/tutorial_state.h"
#include "movement/path_requests.h"
#include "tools/levels/french_levels.h"
#include "ui/game_input.h"
#include "ui/message_window.h"
#include "ui/mission_characters.h"
#include "ui/mission_end.h"
#include "world/caves.h"
#include "world/cell_queries.h"
#include "world/level_start.h"
#include "world/roster.h"

namespace {

class FrenchLevels : public GeneratedLevelStep {
 protected:
  // The level as the briefing's OK starts it for the French side.
  void start(int level) { start_for_side(level, 1); }

  // World steps as the game screen's tick runs them, without drawing: the
  // units, the world, the demolition, the character AI and the countdowns.
  static void play(int n) {
    for (int i = 0; i < n && mission_end_code == 0; ++i) {
      update_units();
      run_deferred_path();
      update_world();
      if (mission_end_code != 0) break;
      if (level_event_code == 54) run_demolition_event();
      update_character_ai();
      if (mission_end_code == 0) run_level_countdown(0);
    }
  }

  static void kill(int s, int by = 0) {
    unit_table[std::size_t(s)].health = 0;
    damage_unit(s, by);
  }
  // The first n enemies present, shot by member 0.
  static void kill_enemies(int n) {
    for (int s = first_npc_slot; s < people_count && n > 0; ++s) {
      const unit_record& e = unit_table[std::size_t(s)];
      if (e.status != 0 || e.side != 1) continue;
      kill(s);
      --n;
    }
    ASSERT_EQ(n, 0) << "too few enemies";
  }
  // Every own person of the party (not a joiner still waiting) back on a
  // start cell, standing.
  static void back_on_start_cells() {
    int next = 0;
    for (int s = 0; s < people_count; ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      if (u.status != 0 || u.side != 0 || u.task == 53) continue;
      const std::int32_t c = level_start_cells[std::size_t(next++ % 8)];
      place_unit(s, c % map_width, c / map_width, 8);
      u.target_cell = u.cell;
    }
  }
  // The party's first contact, and the party at its flag.
  static void contact_and_return() {
    unit_alert_flag = 1;
    back_on_start_cells();
  }
  // Member 0 steps beside a joiner and the character AI lets him join.
  static void meet(int joiner) {
    const unit_record& j = unit_table[std::size_t(joiner)];
    place_unit(0, j.x / 25 - 1, j.y / 25, 8);
    for (int i = 0; i < 40 && unit_table[std::size_t(joiner)].task == 53; ++i) play(1);
    ASSERT_NE(unit_table[std::size_t(joiner)].task, 53);
  }
  static void carry(int s, std::int16_t item) { unit_table[std::size_t(s)].inventory[7] = item; }
  // The clock just started runs as long as the level's objectives say, at
  // the default speed, before it is brought to its last steps.
  static void run_out_the_clock() {
    ASSERT_GT(mission_countdown, 0);
    const int said = briefing_minutes();
    EXPECT_GT(said, 0) << "the objectives give no time";
    EXPECT_NEAR(mission_countdown * default_step_seconds / 60, said, 0.25) << mission_countdown << " steps";
    mission_countdown = 3;
    play(5);
  }
  // At the default speed a world step comes at every second tick of the
  // 30 ms interface timer.
  static constexpr double default_step_seconds = 0.06;
  // The current level's objectives as the briefing reads them.
  static std::string objectives() {
    EXPECT_TRUE(gen::write_french_level_texts(game_folder));
    std::ifstream in(game_folder + "/textfren/oevel" + std::to_string(level_number) + ".txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The minutes the current level's objectives give its clock ("environ
  // quatre minutes"); 0 when they give none.
  static int briefing_minutes() {
    const std::string text = objectives();
    const std::size_t end = text.find(" minutes");
    if (end == std::string::npos) return 0;
    const std::size_t start = text.find_last_of(" (", end - 1) + 1;
    const std::string word = text.substr(start, end - start);
    const char* const numbers[] = {"une",  "deux", "trois", "quatre", "cinq", "six",
                                   "sept", "huit", "neuf",  "dix",    "onze", "douze"};
    for (int n = 0; n < 12; ++n)
      if (word == numbers[n]) return n + 1;
    return 0;
  }
  static void light_the_fuse() { arm_level_demolition(); }
  // The current level's orders and objectives as the briefing shows them.
  static std::string briefing() {
    EXPECT_TRUE(gen::write_french_level_texts(game_folder));
    std::ifstream in(game_folder + "/textfren/level" + std::to_string(level_number) + ".txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static std::uint16_t tile(int x, int y) { return tile_plane[y * map_width + x]; }
  static constexpr std::uint16_t road = 84;  // a track's beaten earth
  static bool tree(int x, int y) { return tile(x, y) >= 266 && tile(x, y) <= 426; }
  static int column(int s) { return unit_table[std::size_t(s)].cell % map_width; }
  static int row(int s) { return unit_table[std::size_t(s)].cell / map_width; }
  static bool under_trees(int s) { return tree(column(s), row(s)); }
  struct cell_xy {
    int x, y;
  };
  // The first tree east of level 23's road where it enters the woods: the
  // first row that holds one, the one nearest the road.
  static cell_xy first_tree_east_of_the_road() {
    for (int y = 0; y < map_height; ++y)
      for (int x = gen::level23_guide_x + 1; x <= 32; ++x)
        if (tree(x, y)) return {x, y};
    return {-1, -1};
  }
};

struct level_case {
  const char* name;
  int level;
  std::function<void()> win;  // the player's actions that win it
  int won;                    // the outcome the win gives
  bool contact_wins = false;  // the first contact and the way home are all it asks
};

TEST_F(FrenchLevels, EachLevelStartsUnfinishedAndIsWonByItsRule) {
  const level_case cases[] = {
      {"19: one enemy beaten, back at the flag", 19, [] { kill_enemies(1), contact_and_return(), play(1); }, 0},
      {"20: the village entered, our man of the church joined, the clock run out", 20,
       [] {
         place_unit(1, 20, 12, 8);
         play(1);
         EXPECT_LT(mission_countdown, mission_time_limit);
         meet(5);
         run_out_the_clock();
       },
       0},
      {"21: one scout beaten before the clock runs out", 21, [] { kill_enemies(1), run_out_the_clock(); }, 0},
      {"22: the scout's matches light the fuse, the fort blows, the party home", 22,
       [] {
         meet(gen::level22_scout_slot);
         EXPECT_EQ(unit_table[gen::level22_scout_slot].inventory[1], 23);  // his matches
         light_the_fuse();
         EXPECT_EQ(level_event_code, 54);
         const int inside = level_counter_6;
         play(190);
         EXPECT_LT(level_counter_6, inside);  // the garrison fell in the blast
         contact_and_return();
         play(1);
       },
       0},
      {"23: two of the ambush beaten", 23, [] { kill_enemies(2), contact_and_return(), play(1); }, 0},
      {"24: the matches taken, the hut lit", 24,
       [] {
         carry(0, 23);
         light_the_fuse();
         play(3);
         contact_and_return();
         play(1);
       },
       0},
      {"25: an enemy beaten, the envoy alive", 25, [] { kill_enemies(1), contact_and_return(), play(1); }, 0},
      {"26: an enemy of the camp beaten", 26, [] { kill_enemies(1), contact_and_return(), play(1); }, 0},
      {"27: the message brought home", 27, [] { carry(2, 8), contact_and_return(), play(1); }, 0},
      {"28: the prisoner freed, the camp held", 28,
       [] {
         meet(4);
         play(1);
         run_out_the_clock();
       },
       0},
      {"28: the prisoner freed, an enemy beaten, then home: the flag does not end it, the clock does", 28,
       [] {
         meet(4);
         kill_enemies(1);
         contact_and_return();
         play(1);
         EXPECT_EQ(mission_outcome, -1);
         EXPECT_NE(objectives().find("jusqu'\xe0 la fin du sablier"), std::string::npos);
         run_out_the_clock();
       },
       0},
      {"28: the prisoner freed, then fallen in the camp's fight, the camp held", 28,
       [] {
         meet(4);
         play(1);
         kill(4, 201);
         EXPECT_EQ(mission_outcome, -1);
         // Once he has joined, the camp is the stake, as the objectives say.
         EXPECT_NE(objectives().find("m\xeame si Fontaine y tombe"), std::string::npos);
         run_out_the_clock();
       },
       0},
      {"29: three enemies beaten", 29, [] { kill_enemies(3), contact_and_return(), play(1); }, 0},
      {"30: two enemies beaten, the party standing at its flag", 30,
       [] { kill_enemies(2), contact_and_return(), play(1); }, 0},
      {"31: the courier joined, the clock run out", 31, [] { meet(4), run_out_the_clock(); }, 0},
      {"32: the sentries met", 32, [] { contact_and_return(), play(1); }, 0, true},
      {"33: the militiamen alive", 33, [] { contact_and_return(), play(1); }, 0, true},
      {"34: a lookout beaten", 34, [] { kill_enemies(1), contact_and_return(), play(1); }, 0},
      {"35: two of the column beaten", 35, [] { kill_enemies(2), contact_and_return(), play(1); }, 0},
      {"36: the fort held to the end of the clock", 36,
       [] {
         EXPECT_EQ(mission_time_limit, 10000);
         play(1);
         EXPECT_EQ(mission_outcome, -1);
         run_out_the_clock();
       },
       0},
  };
  for (const level_case& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.level);
    if (HasFatalFailure()) return;
    play(3);
    EXPECT_EQ(mission_outcome, -1) << "over at its start";
    if (!c.contact_wins) {
      contact_and_return();
      play(1);
      EXPECT_EQ(mission_outcome, -1) << "won before its task was done";
      unit_alert_flag = 0;
    }
    c.win();
    EXPECT_EQ(mission_outcome, c.won);
  }
}

// The last level: no exit flag; the British open the fort's gates when
// they reach them, set off for them after their waits, and the fallen ones
// of odd slots come back from the edges of the map while the clock runs.
TEST_F(FrenchLevels, TheLastLevelsAssaultOpensTheGatesAndComesBackFromTheEdges) {
  start(36);
  EXPECT_EQ(exit_zone.x0[0], -1);
  const auto tile = [](int x, int y) { return tile_plane[y * map_width + x]; };
  EXPECT_EQ(tile(12, 30), 1518);  // both gates shut
  EXPECT_EQ(tile(6, 18), 1529);
  // The first band sets off for the main gate once its wait is over.
  const std::int32_t gate = 31 * map_width + 12;
  EXPECT_EQ(unit_table[50].target_cell, gate);
  const std::int32_t camp = unit_table[50].cell;
  play(200);
  EXPECT_EQ(unit_table[50].cell, camp) << "off before its wait";
  play(200);
  EXPECT_NE(unit_table[50].cell, camp) << "still waiting";
  place_unit(50, 12, 31, 0);
  place_unit(53, 5, 18, 0);
  play(1);
  EXPECT_EQ(tile(12, 30), 1521);  // the main gate's middle is open
  EXPECT_EQ(tile(6, 18), 1535);   // and the small gate
  EXPECT_EQ(trigger_plane[gate], 0);
  // A soldier of an odd slot shot while the clock runs comes back at an edge.
  kill(51);
  const unit_record& back = unit_table[51];
  ASSERT_EQ(back.status, 0);
  const int x = back.x / 25, y = back.y / 25;
  EXPECT_TRUE(x == 0 || y == 0 || x == map_width - 1 || y == map_height - 1) << x << ", " << y;
  kill(52);  // an even slot stays down
  EXPECT_NE(unit_table[52].status, 0);
}

// Level 19: the British camp its orders tell of stands north of the wall,
// every soldier of it staying at his post until the party comes; nobody
// else but the party stands on the map.
TEST_F(FrenchLevels, TheFirstMissionsCampStaysNorthOfTheWall) {
  start(19);
  if (HasFatalFailure()) return;
  std::int32_t posts[100] = {};
  for (int s = 4; s < people_count; ++s) posts[s] = unit_table[std::size_t(s)].cell;
  play(200);
  int soldiers = 0;
  for (int s = 4; s < people_count; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    SCOPED_TRACE(std::to_string(s) + " " + u.name);
    EXPECT_EQ(u.side, 1);
    EXPECT_TRUE(std::strncmp(u.name, "Tunique Rouge", 13) == 0 ||
                std::strncmp(u.name, "Soldat Britanniques", 19) == 0);
    EXPECT_LT(u.cell / map_width, 17) << "south of the wall";
    EXPECT_EQ(u.cell, posts[s]) << "off his post";
    ++soldiers;
  }
  EXPECT_EQ(soldiers, gen::level19_camp_size);
}

// Level 20: its objectives name the dirt track that borders the village's
// corner of the map; the track lies just outside the corner, along its
// east and south sides, and the clock starts once one of the party has
// crossed it, not while he stands on it.
TEST_F(FrenchLevels, Level20sClockStartsBeyondTheTrackItsObjectivesName) {
  constexpr int x1 = gen::level20_clock_x1, y1 = gen::level20_clock_y1;
  const struct {
    const char* where;
    int x, y;
    bool starts;
  } cells[] = {{"on the east side's track", x1 + 1, 20, false},
               {"past it", x1, 20, true},
               {"on the south side's track", 30, y1 + 1, false},
               {"past it", 30, y1, true},
               {"beyond the corner", x1 + 2, y1, false}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.where);
    start(20);
    if (HasFatalFailure()) return;
    EXPECT_NE(objectives().find("chemin de terre"), std::string::npos);
    const auto track = [](int x, int y) { return tile_plane[y * map_width + x] == gen::level20_track_tile; };
    for (int y = 1; y <= y1 + 1; ++y) EXPECT_TRUE(track(x1 + 1, y)) << y;
    for (int x = 1; x <= x1 + 1; ++x) EXPECT_TRUE(track(x, y1 + 1)) << x;
    EXPECT_FALSE(track(x1, y1));
    place_unit(1, c.x, c.y, 8);
    play(2);
    EXPECT_EQ(mission_countdown < mission_time_limit, c.starts);
  }
}

// Level 22: the fort is watched by the sentry outside its gate, who sees
// ten cells round him. The scout waits out of his sight, and so does the
// fuse's far end: the party member who comes for the scout from the west
// and the scout on that end with his matches bring nobody out of the fort.
// The fuse lit there blows the fort up; the sentry, outside, stands, the
// garrison stays down, and the fuse's powder has burnt away with the fort.
TEST_F(FrenchLevels, Level22sScoutAndTheFusesFarEndLieOutOfTheSentrysSight) {
  start(22);
  if (HasFatalFailure()) return;
  std::int32_t posts[100] = {};  // the cells of the enemies present
  for (int s = 50; s < people_count; ++s)
    if (unit_table[std::size_t(s)].status == 0) posts[s] = unit_table[std::size_t(s)].cell;
  meet(gen::level22_scout_slot);
  place_unit(gen::level22_scout_slot, gen::level22_fuse_x0, gen::level22_fuse_y, 8);
  play(200);
  for (int s = 50; s < people_count; ++s)
    if (posts[s] != 0) EXPECT_EQ(unit_table[std::size_t(s)].cell, posts[s]) << s << " came out";
  light_the_fuse();
  play(190);
  EXPECT_EQ(unit_table[gen::level22_sentry_slot].status, 0);
  // The garrison fell, and none of it comes back from the map's south-west
  // corner by the party's flag (the fallen of odd slots would on this level).
  for (int s = 50; s < people_count; ++s) {
    const unit_record& e = unit_table[std::size_t(s)];
    if (posts[s] != 0 && s != gen::level22_sentry_slot) EXPECT_NE(e.status, 0) << s << " standing";
  }
  for (int x = gen::level22_fuse_x0; x <= gen::level22_fuse_x1; ++x)
    EXPECT_EQ(item_plane[gen::level22_fuse_y * map_width + x], 0) << x;
}

// Level 23: the guide by the flag, the side's hero, is met as a joiner is
// and says his word; he walks ahead of the party to the road's way into the
// woods of the ambush and waits for it there. Once one of ours stands in
// the first trees east of the road, where the orders post three, the
// ambush is told of and he makes off for the post's camp at the road's
// end, which he reaches.
TEST_F(FrenchLevels, Level23sGuideLeadsToTheWoodsAndMakesOffAtTheAmbush) {
  start(23);
  if (HasFatalFailure()) return;
  reset_units_for_level(0);
  prepare_mission_characters(1);  // as play begins
  const unit_record& guide = unit_table[gen::level23_guide_slot];
  ASSERT_EQ(guide.status, 0);
  EXPECT_EQ(guide.side, 3);
  EXPECT_EQ(guide.cell, level_start_cells[gen::level23_guide_slot]);
  current_message_kind = -1;
  meet(gen::level23_guide_slot);
  if (HasFatalFailure()) return;
  EXPECT_EQ(current_message_kind, 21);
  EXPECT_EQ(joined_unit, gen::level23_guide_slot);

  // He keeps to the road all the way, as the orders have the party follow
  // him on it.
  EXPECT_EQ(guide.cell, gen::level23_guide_start_y * map_width + gen::level23_guide_start_x);
  const std::int32_t edge = gen::level23_guide_y * map_width + gen::level23_guide_x;
  int off_road = 0;
  for (int i = 0; i < 1500 && guide.cell != edge; ++i) {
    play(1);
    if (tile(column(gen::level23_guide_slot), row(gen::level23_guide_slot)) != road) {
      if (off_road++ == 0)
        ADD_FAILURE() << "off the road at " << column(gen::level23_guide_slot) << ", " << row(gen::level23_guide_slot);
    }
  }
  ASSERT_EQ(guide.cell, edge);
  play(300);
  EXPECT_EQ(guide.cell, edge);  // he waits for the party there

  // One of ours posted in the first trees east of the road, as the orders
  // post three of them there.
  const std::int32_t member_cell = unit_table[1].cell;
  current_message_kind = -1;
  const cell_xy first_tree = first_tree_east_of_the_road();
  ASSERT_GE(first_tree.x, 0);
  place_unit(1, first_tree.x, first_tree.y, 8);
  play(1);
  EXPECT_EQ(current_message_kind, 10);
  EXPECT_STREQ(message_title, "Tra\xeetre");
  constexpr std::int32_t camp = 5156;
  EXPECT_EQ(camp, gen::level23_camp_y * map_width + gen::level23_camp_x);
  EXPECT_EQ(guide.target_cell, camp);
  place_unit(1, member_cell % map_width, member_cell / map_width, 8);  // back by the flag
  for (int i = 0; i < 1500 && guide.cell != camp; ++i) play(1);
  EXPECT_EQ(guide.cell, camp);
  EXPECT_EQ(mission_outcome, -1);
}

// Level 23: the post lies under the trees west of the road, facing it.
// Three of its men come out at the three of ours posted in the first trees
// east of it; the fourth, deeper in and apart from them, stays in cover
// through their fight, and ours who then come near him and see him leave
// him be, until the player designates him (a right click with the three
// selected): then they fire on him and he wakes.
TEST_F(FrenchLevels, Level23sAmbushComesOutOfTheWoodsButOneStaysInCoverTillDesignated) {
  start(23);
  if (HasFatalFailure()) return;
  std::int32_t posts[54] = {};
  for (int s = 50; s <= 53; ++s) {
    SCOPED_TRACE(s);
    const unit_record& u = unit_table[std::size_t(s)];
    ASSERT_EQ(u.status, 0);
    EXPECT_TRUE(under_trees(s)) << column(s) << ", " << row(s);
    EXPECT_LT(column(s), gen::level23_guide_x) << "not west of the road";
    EXPECT_GE(row(s), gen::level23_woods_y);
    posts[s] = u.cell;
  }
  constexpr int hidden = gen::level23_hidden_slot;
  for (int s = 50; s < hidden; ++s)
    EXPECT_GT(std::max(std::abs(column(s) - column(hidden)), std::abs(row(s) - row(hidden))), 2)
        << s << " close enough to rouse him";
  // Three of ours in the first trees east of the road (the cell and its
  // trees east and south).
  const cell_xy first_tree = first_tree_east_of_the_road();
  ASSERT_GE(first_tree.x, 0);
  int posted = 1;
  for (int y = first_tree.y; y < first_tree.y + 4 && posted <= 3; ++y)
    for (int x = first_tree.x; x < first_tree.x + 4 && posted <= 3; ++x)
      if (tree(x, y)) place_unit(posted++, x, y, 8);
  ASSERT_EQ(posted, 4);
  play(600);
  int came_out = 0;
  for (int s = 50; s < hidden; ++s) came_out += unit_table[std::size_t(s)].cell != posts[s] ? 1 : 0;
  EXPECT_GE(came_out, 2);
  const unit_record& him = unit_table[hidden];
  EXPECT_EQ(him.status, 0);
  EXPECT_EQ(him.cell, posts[hidden]) << "he came out with the others";
  EXPECT_EQ(him.health, 400);
  // The three sent into the woods to a few cells east of him, where they
  // see him: none of them fires, and he stays.
  for (int m = 1; m <= 3; ++m) {
    place_unit(m, column(hidden) + 3 + m % 2, row(hidden) - 1 + m, 4);
    unit_table[std::size_t(m)].target_cell = unit_table[std::size_t(m)].cell;
  }
  play(100);
  EXPECT_EQ(him.cell, posts[hidden]);
  EXPECT_EQ(him.health, 400);
  // Designated with a right click: he wakes and is fought.
  for (int m = 0; m < 4; ++m) unit_table[std::size_t(m)].selected = m >= 1 ? 1 : 0;
  order_action = 3;
  pointer_cell = him.cell;  // where the click lands
  order_unit(hidden);
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(unit_table[std::size_t(m)].target_unit, hidden) << m;
  play(300);
  EXPECT_EQ(him.companion_state, 0) << "still holding";  // woken by their fire
  EXPECT_EQ(him.task, 1);
}

// Where the French levels' orders put their people and ground, the maps
// have them: level 21's rangers walk their rounds from tree to tree, two
// rest under the trees beside their fire and one watches the plain from
// the woods' edge; level 26's camp sits straight north of the flag, the
// way the orders send the party; level 30's post stands on the crest of
// its hills, above the plain, whose slopes a man walks up; level 33's
// militiamen hide among the trees of a thicket; level 34's lookout and
// camp of five are both told; level 28's prisoner and his keepers stand on
// the open ground of their camp, round its fire; level 31's courier waits
// north-east of the flag, east of the post that hunts him.
TEST_F(FrenchLevels, EachLevelsOrdersPutItsPeopleWhereItsMapHasThem) {
  const struct {
    int level;
    const char* told;
    std::function<void()> holds;
  } cases[] = {
      {21, "bivouaquent sous les arbres",
       [] {
         for (const int s : {50, 51, 55}) {
           const unit_record& u = unit_table[std::size_t(s)];
           ASSERT_GE(u.patrol_state, 2) << s;
           for (int k = 0; k < u.patrol_state; ++k) {
             const std::int32_t c = u.patrol_points[std::size_t(k)].cell;
             EXPECT_TRUE(tree(c % map_width, c / map_width)) << s << " point " << k;
           }
         }
         for (const int s : {52, 53}) {
           EXPECT_TRUE(under_trees(s)) << s;
           bool by_the_fire = false;
           for (int dy = -1; dy <= 1; ++dy)
             for (int dx = -1; dx <= 1; ++dx) by_the_fire = by_the_fire || tile(column(s) + dx, row(s) + dy) == 763;
           EXPECT_TRUE(by_the_fire) << s;
         }
         EXPECT_TRUE(under_trees(54));  // the lookout, the plain open before him
         for (int dy = 1; dy <= 3; ++dy) EXPECT_FALSE(tree(column(54), row(54) + dy)) << dy;
       }},
      {23, "hors de vue de la lisi\xe8re : avancez-y un homme jusqu'\xe0 le voir",
       [] {
         // The post's hidden man is seen neither from the road before the
         // trees nor from the first trees east of it, where the orders post
         // the party, but by a man a few cells from him under the trees.
         // The others of the post are away, not to fight the one who looks.
         constexpr int hidden = gen::level23_hidden_slot;
         for (int s = 50; s < hidden; ++s) unit_table[std::size_t(s)].status = 1;
         const auto seen_from = [](int x, int y) {
           place_unit(0, x, y, 4);  // facing west, toward him
           unit_table[0].target_cell = unit_table[0].cell;
           play(3);
           return unit_table[hidden].draw_state != 0;
         };
         for (int y = gen::level23_guide_y - 6; y <= gen::level23_guide_y; ++y)
           for (int x = 1; x < map_width - 1; ++x)
             if (tile(x, y) == road) EXPECT_FALSE(seen_from(x, y)) << "from the road at " << x << ", " << y;
         const cell_xy first_tree = first_tree_east_of_the_road();
         EXPECT_FALSE(seen_from(first_tree.x, first_tree.y)) << "from the first trees east of the road";
         EXPECT_TRUE(seen_from(gen::level23_hidden_x + 4, gen::level23_hidden_y));
         EXPECT_EQ(mission_outcome, -1);
       }},
      {25, "deux guetteurs \xe0 la lisi\xe8re du bois",
       [] {
         // Each lookout stands at the edge of a wood: trees close behind
         // him to the north, the clearing open before him.
         for (const int s : {52, 53}) {
           int behind = 0;
           for (int y = row(s) - 4; y < row(s); ++y)
             for (int x = column(s) - 3; x <= column(s) + 3; ++x) behind += y >= 0 && tree(x, y) ? 1 : 0;
           EXPECT_GE(behind, 8) << s << " among lone trees";
           for (int dy = 1; dy <= 3; ++dy) EXPECT_FALSE(tree(column(s), row(s) + dy)) << s << ", " << dy;
         }
       }},
      {26, "droit au nord",
       [] {
         int flag = -1;  // the column of the flag's pole, the start marker
         for (std::int32_t c = 0; c < map_width * map_height; ++c)
           if (tile_plane[c] == 851) flag = c % map_width;
         int west = map_width, east = 0;
         for (int s = 50; s <= 53; ++s) {
           west = std::min(west, column(s)), east = std::max(east, column(s));
           EXPECT_LT(row(s), row(0) - 10) << s;
         }
         EXPECT_TRUE(flag >= west && flag <= east) << "flag at " << flag << ", camp " << west << " to " << east;
       }},
      {30, "cr\xeate",
       [] {
         const auto height = [](int x, int y) { return int(height_plane[y * map_width + x]); };
         const auto crest = [&](int x) {
           int top = 0;
           for (int y = 0; y < map_height; ++y) top = std::max(top, height(x, y));
           return top;
         };
         const int plain = height(column(0), row(0));
         for (const int s : {50, 51, 52}) {
           SCOPED_TRACE(s);
           EXPECT_GE(height(column(s), row(s)), plain + 3);
           EXPECT_GE(height(column(s), row(s)), crest(column(s)) - 1);
         }
         // A man walks from the plain up to the post: no step of the
         // slopes is too steep.
         for (int y = 1; y < map_height; ++y)
           for (int x = 1; x < map_width; ++x)
             EXPECT_LE(std::max(std::abs(height(x, y) - height(x - 1, y)), std::abs(height(x, y) - height(x, y - 1))),
                       5)
                 << x << ", " << y;
       }},
      {30, "passent par les bois de l'est",
       [] {
         // Of the trees within twenty cells of the flag, most stand east of
         // it (within a sixteenth of a turn of due east), none south-east.
         int east = 0, south_east = 0, all = 0;
         for (int y = 1; y < map_height - 1; ++y)
           for (int x = 1; x < map_width - 1; ++x) {
             const int dx = x - column(0), dy = y - row(0);
             if (!tree(x, y) || dx * dx + dy * dy > 20 * 20) continue;
             ++all;
             east += dx > 0 && std::abs(dy) * 5 <= dx * 2 ? 1 : 0;
             south_east += dx > 0 && dy * 5 > dx * 2 && dx * 5 > dy * 2 ? 1 : 0;
           }
         EXPECT_GT(east * 2, all) << east << " of " << all;
         EXPECT_EQ(south_east, 0);
       }},
      {30, "certains qui tombent reviennent du bord nord",
       [] {
         for (const int s : {51, 53}) {  // the post's soldier, the ridge's walker
           kill(s);
           const unit_record& back = unit_table[std::size_t(s)];
           ASSERT_EQ(back.status, 0) << s;
           EXPECT_EQ(back.y / 25, 0) << s;
         }
       }},
      {33, "bosquet",
       [] {
         for (const int m : {8, 9}) {
           EXPECT_TRUE(under_trees(m)) << m;
           int trees = 0;
           for (int dy = -2; dy <= 2; ++dy)
             for (int dx = -2; dx <= 2; ++dx) trees += tree(column(m) + dx, row(m) + dy) ? 1 : 0;
           EXPECT_GE(trees, 15) << m << " among lone trees";
         }
       }},
      {36, "les portes du sud et de l'ouest",
       [] {
         // A gate shows in the wall as shut planks (a stone wall is
         // another tile), blocks the way until it opens, and stands where
         // the orders put it, the assault bound for it and the garrison
         // by it inside.
         const auto gate = [](int x, int y) {
           return tile(x, y) >= 1509 && tile(x, y) <= 1535 && is_cell_blocked(y * map_width + x) != 0;
         };
         std::vector<cell_xy> gates;
         for (int x = gen::level36_fort_x0; x <= gen::level36_fort_x1; ++x)
           if (gate(x, gen::level36_fort_y1)) gates.push_back({x, gen::level36_fort_y1});
         const std::size_t in_south_wall = gates.size();
         for (int y = gen::level36_fort_y0; y <= gen::level36_fort_y1; ++y)
           if (gate(gen::level36_fort_x0, y)) gates.push_back({gen::level36_fort_x0, y});
         ASSERT_GT(in_south_wall, 0u) << "no gate in the south wall";
         ASSERT_GT(gates.size(), in_south_wall) << "no gate in the west wall";
         const auto gap = [](cell_xy a, int x, int y) { return std::max(std::abs(a.x - x), std::abs(a.y - y)); };
         const auto near_a_gate = [&](std::int32_t c, int d) {
           return std::any_of(gates.begin(), gates.end(),
                              [&](cell_xy g) { return gap(g, c % map_width, c / map_width) <= d; });
         };
         for (int s = 50; s < people_count; ++s)
           if (unit_table[std::size_t(s)].status == 0 && unit_table[std::size_t(s)].side == 1)
             EXPECT_TRUE(near_a_gate(unit_table[std::size_t(s)].target_cell, 1)) << s << " not bound for a gate";
         for (const cell_xy g : gates) {
           int keepers = 0;
           for (int s = first_npc_slot; s < 50; ++s)
             keepers += unit_table[std::size_t(s)].status == 0 && gap(g, column(s), row(s)) <= 4 ? 1 : 0;
           EXPECT_GE(keepers, 2) << "gate at " << g.x << ", " << g.y;
         }
       }},
      {28, "camp",
       [] {
         // No building's floor or roof under the camp's people: they stand
         // on the ground, a fire among them.
         int fire = 0;
         for (const int s : {4, 50, 51, 52, 53, 54}) {
           SCOPED_TRACE(s);
           ASSERT_EQ(unit_table[std::size_t(s)].status, 0);
           EXPECT_EQ(tile_class_of_cell(unit_table[std::size_t(s)].cell), 0);
           EXPECT_EQ(region_plane[unit_table[std::size_t(s)].cell], 0);
           for (int dy = -4; dy <= 4; ++dy)
             for (int dx = -4; dx <= 4; ++dx) fire += s == 4 && tile(column(s) + dx, row(s) + dy) == 763 ? 1 : 0;
         }
         EXPECT_EQ(fire, 1);
       }},
      {31, "Renaud, attend au nord-est",
       [] {
         // Within a sixteenth of a turn of north-east of the party.
         constexpr int courier = 4;
         const int dx = column(courier) - column(0), dy = row(0) - row(courier);
         EXPECT_GT(dx, 0);
         EXPECT_GT(dy, 0);
         EXPECT_TRUE(dx * 5 > dy * 2 && dy * 5 > dx * 2) << dx << " east, " << dy << " north";
         for (const int s : {50, 51, 52}) EXPECT_LT(column(s), column(courier)) << s;
       }},
      {34, "un camp de cinq hommes",
       [] {
         int camp = 0;  // the enemies north-east of the lookout, a few cells from each other
         for (int s = first_npc_slot; s < people_count; ++s)
           if (unit_table[std::size_t(s)].side == 1 && column(s) > column(50) + 10 && row(s) < row(50)) ++camp;
         EXPECT_EQ(camp, 5);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    start(c.level);
    if (HasFatalFailure()) return;
    EXPECT_NE(briefing().find(c.told), std::string::npos) << briefing();
    c.holds();
  }
}

// Level 25: the messenger the party keeps alive goes by that name once
// the mission has begun (the pointer shows a person's name), and none of
// the level's people is a merchant.
TEST_F(FrenchLevels, Level25sMessengerGoesByHisName) {
  start(25);
  if (HasFatalFailure()) return;
  const unit_record& messenger = unit_table[8];
  ASSERT_EQ(messenger.status, 0);
  EXPECT_EQ(messenger.side, 3);
  EXPECT_NE(messenger.ai_mode, 0);
  const auto named = [](const unit_record& u, const char* name) {
    return std::strncmp(u.name, name, sizeof u.name) == 0;
  };
  EXPECT_TRUE(named(messenger, "Messager"));
  for (int s = 0; s < people_count; ++s) EXPECT_FALSE(named(unit_table[std::size_t(s)], "Marchand")) << s;
}

TEST_F(FrenchLevels, TheLeadersDeathAndEachLevelsOwnLossLoseIt) {
  for (int level = 19; level <= 36; ++level) {
    SCOPED_TRACE(level);
    start(level);
    if (HasFatalFailure()) return;
    play(2);
    kill(0, 201);
    EXPECT_EQ(mission_outcome, 1);
  }
  const level_case losses[] = {
      {"20: the clock runs out before our man of the church joined", 20,
       [] {
         place_unit(1, 20, 12, 8);
         play(1);
         run_out_the_clock();
       },
       1},
      {"21: nobody beaten when the clock runs out", 21, [] { run_out_the_clock(); }, 11},
      {"25: the envoy killed", 25, [] { kill(8, 201), kill_enemies(1), contact_and_return(), play(1); }, 9},
      {"28: the guard takes the prisoner away", 28,
       [] {
         place_unit(50, 780 % map_width, 780 / map_width, 8);
         play(2);
       },
       8},
      {"33: a militiaman killed", 33, [] { kill(9, 201), contact_and_return(), play(1); }, 1},
  };
  for (const level_case& c : losses) {
    SCOPED_TRACE(c.name);
    start(c.level);
    if (HasFatalFailure()) return;
    c.win();
    EXPECT_EQ(mission_outcome, c.won);
  }
}


// The people of levels 28, 31, 33 and 36 stand as a level maker places them,
// at their posts, fires and marches: no three of one side evenly spaced in
// a line (at most three cells apart), no four on the corners of a square
// or a slanted one, and no group of three repeated elsewhere as one shape
// stamped twice.
TEST_F(FrenchLevels, ThePeopleAreNotLaidOutInRowsSquaresOrStamps) {
  for (const int level : {28, 31, 33, 36}) {
    SCOPED_TRACE("level " + std::to_string(level));
    start(level);
    if (HasFatalFailure()) return;
    struct placed {
      int slot, side, x, y;
    };
    std::vector<placed> units;
    for (int s = first_npc_slot; s < people_count; ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (u.status == 0) units.push_back({s, u.side, u.cell % map_width, u.cell / map_width});
    }
    ASSERT_GE(units.size(), std::size_t(4));
    const auto at = [&](int side, int x, int y) {
      for (const placed& p : units)
        if (p.side == side && p.x == x && p.y == y) return true;
      return false;
    };
    const auto near = [](const placed& a, const placed& b) {
      return std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) <= 3;
    };
    for (const placed& a : units)
      for (const placed& b : units) {
        if (a.slot == b.slot || a.side != b.side || !near(a, b)) continue;
        EXPECT_FALSE(at(a.side, 2 * b.x - a.x, 2 * b.y - a.y))
            << "slots " << a.slot << " and " << b.slot << " in a row";
        for (const placed& c : units) {
          if (c.slot <= b.slot || c.slot == a.slot || c.side != a.side || !near(a, c)) continue;
          const int dx = b.x + c.x - a.x, dy = b.y + c.y - a.y;  // a itself when b, a, c make a row
          EXPECT_FALSE((dx != a.x || dy != a.y) && at(a.side, dx, dy))
              << "slots " << a.slot << ", " << b.slot << " and " << c.slot << " on a square's corners";
          // The same three again, moved away as a whole.
          for (const placed& d : units) {
            if (d.side != a.side || near(a, d)) continue;
            EXPECT_FALSE(at(a.side, d.x + b.x - a.x, d.y + b.y - a.y) && at(a.side, d.x + c.x - a.x, d.y + c.y - a.y))
                << "slots " << a.slot << ", " << b.slot << " and " << c.slot << " stamped again at " << d.slot;
          }
        }
      }
  }
}

}  // namespace
