// Orders on a target unit: the player's click, a unit engaging on its own,
// a slave asking the master, and the master carrying out what a peer asked
// for its own player's units only.
#include <cstring>

#include "combat/join_fight.h"
#include "combat/unit_orders.h"
#include "combat/unit_update.h"
#include "frontend/shop_state.h"
#include "movement/path_requests.h"
#include "movement/player_orders.h"
#include "resources/string_table.h"
#include "world_fixture.h"
#include "view/view_scrolling.h"
#include "world/caves.h"
#include "ui/game_input.h"

namespace {

class EngageOrders : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    reset_machine_table();
    alliance_table = {};
    order_action = 4;
    pointer_cell = cell(20, 10);
    speech_enabled = 1;
    subtitles_on = 0;
  }
  void TearDown() override {
    reset_machine_table();
    alliance_table = {};
    WorldStep::TearDown();
  }
  // A selected own unit standing on (x, y).
  static unit_record& member(int slot, int x, int y) {
    unit_record& u = gen::add_unit(slot, 0, x, y);
    u.selected = 1;
    return u;
  }
  // Plays machine `index` of a two- or three-machine game, each machine in
  // the player slot of its index.
  static void network(int index, int machines = 3) {
    network_mode = 2;
    connected_machines = machines;
    own_machine_index = index;
    for (int m = 0; m < machines; ++m) machine_table[std::size_t(m)].slot = std::uint8_t(m);
  }
  static std::vector<std::uint8_t> order_payload(int target, int action, int cell_number, std::vector<int> units,
                                                 int count = -1) {
    std::vector<std::uint8_t> p;
    auto word = [&](int v) {
      p.push_back(std::uint8_t(v & 0xFF));
      p.push_back(std::uint8_t((v >> 8) & 0xFF));
    };
    word(target);
    word(action);
    word(cell_number);
    word(count >= 0 ? count : int(units.size()));
    for (int u : units) word(u);
    return p;
  }
};

struct ignored_target {
  const char* name;
  void (*set)(unit_record& t);
};

TEST_F(EngageOrders, TargetsNobodyIsOrderedUpon) {
  const ignored_target cases[] = {
      {"a boat's crew",
       [](unit_record& t) {
         t.boat_plus_one = 3;
         t.pointer_flag = 1;
       }},
      {"an enemy on the outer ring", [](unit_record& t) { t.cell = 0 * 40 + 15; }},
      {"an enemy past the tutorial's open columns",
       [](unit_record& t) {
         tutorial_mode = 1;
         tutorial_map_width = 12;
         t.cell = 5 * 40 + 11;
       }},
      {"an own unit", [](unit_record& t) { t.side = 0; }},
      {"an allied unit", [](unit_record& t) { t.side = 3; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    reset_world_globals();
    unit_record& u = member(2, 10, 10);
    unit_record& t = gen::add_unit(60, 1, 15, 5);
    c.set(t);
    order_unit(60);
    EXPECT_EQ(u.target_unit, no_unit);
    EXPECT_EQ(u.action, 0);
    EXPECT_EQ(current_message_kind, -1);
  }
  tutorial_mode = 0;
  // Numbers that are no unit of the table.
  for (int bad : {-1, 150, 199, 255, 1 << 30}) {
    order_unit(bad);
    EXPECT_EQ(unit_table[2].target_unit, no_unit);
  }
}

struct eligible_case {
  const char* name;
  void (*set)(unit_record& u);
  int action;
  bool takes;
};

TEST_F(EngageOrders, WhoTakesTheOrder) {
  const eligible_case cases[] = {
      {"a selected member", [](unit_record&) {}, 4, true},
      {"a selected member, to shoot", [](unit_record&) {}, 3, true},
      {"not selected", [](unit_record& u) { u.selected = 0; }, 4, false},
      {"dead", [](unit_record& u) { u.status = 2; }, 4, false},
      {"an enemy", [](unit_record& u) { u.side = 1; }, 4, false},
      {"led by the computer", [](unit_record& u) { u.ai_mode = 1; }, 4, false},
      {"a tamed bear",
       [](unit_record& u) {
         u.side = 2;
         u.sprite_code = 19;
       },
       4, true},
      {"a tamed wolf",
       [](unit_record& u) {
         u.side = 2;
         u.sprite_code = 38;
       },
       4, true},
      {"another animal",
       [](unit_record& u) {
         u.side = 2;
         u.sprite_code = 20;
       },
       4, false},
      {"swimming, to close in", [](unit_record& u) { u.skill_active[10] = 2; }, 4, true},
      {"swimming, to shoot", [](unit_record& u) { u.skill_active[10] = 2; }, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    unit_record& u = member(2, 10, 10);
    u.weapon_kind = 4;  // a musket: 7 cells
    gen::add_unit(60, 1, 20, 10);
    c.set(u);
    order_action = std::uint8_t(c.action);
    u.order_code = 7;
    order_unit(60);
    EXPECT_EQ(u.target_unit, c.takes ? 60 : no_unit);
    if (!c.takes) continue;
    EXPECT_EQ(u.action, c.action);
    EXPECT_EQ(u.weapon_range, c.action == 3 ? 7 : 1);
    EXPECT_EQ(u.order_code, 0);    // its standing order is dropped
    EXPECT_EQ(u.order_target, 1);  // a path was asked for
    EXPECT_EQ(path_target_cell, pointer_cell);
  }
  // A dead target is taken as target, nothing more.
  gen::build_map(W, H);
  unit_record& u = member(2, 10, 10);
  gen::add_unit(60, 1, 20, 10).status = 2;
  order_unit(60);
  EXPECT_EQ(u.target_unit, 60);
  EXPECT_EQ(u.action, 0);
}

TEST_F(EngageOrders, AConfirmationFirstAndAnAlliedPlayersUnit) {
  unit_record& u = member(2, 10, 10);
  unit_record& t = gen::add_unit(60, 1, 20, 10);
  t.order_flag = 1;
  order_action = 3;
  order_unit(60);
  EXPECT_EQ(current_message_kind, 18);
  EXPECT_EQ(shop_character, 60);
  EXPECT_EQ(prompt_subject, 3);
  EXPECT_EQ(u.target_unit, no_unit);
  // "Oui": the order goes out, toward the target's own cell.
  pointer_cell = cell(1, 1);
  order_action = 4;
  message_box_event(0, 12, 0);
  EXPECT_EQ(t.order_flag, 0);
  EXPECT_EQ(u.target_unit, 60);
  EXPECT_EQ(u.action, 3);
  EXPECT_EQ(pointer_cell, t.cell);
  EXPECT_EQ(path_target_cell, t.cell);

  // An allied player's unit: refused aloud, else in writing.
  gen::build_map(W, H);
  reset_world_globals();
  network(0, 2);
  unit_record& m = member(2, 10, 10);
  unit_record& ally = gen::add_unit(61, 4, 20, 10);
  ally.owner = 1;
  alliance_table[0][1] = 1;
  set_message_text("");
  order_unit(61);
  EXPECT_EQ(m.target_unit, no_unit);
  EXPECT_EQ(current_message_kind, 29);
  const char* refusal = res::find_string(20004);
  const char* caption = res::find_string(20150);
  EXPECT_STREQ(message_text, refusal != nullptr ? refusal : "");
  EXPECT_STREQ(message_title, caption != nullptr ? caption : "");
  // Owners that are no player slot are nobody's ally.
  for (int owner : {-1, 4, 200}) {
    SCOPED_TRACE(owner);
    current_message_kind = -1;
    ally.owner = owner;
    order_unit(61);
    EXPECT_EQ(current_message_kind, -1);
    EXPECT_EQ(m.target_unit, 61);
    m.target_unit = no_unit;
  }
  // Nor is anyone while this machine's own slot is none.
  ally.owner = 1;
  machine_table[0].slot = 7;
  current_message_kind = -1;
  order_unit(61);
  EXPECT_EQ(current_message_kind, -1);
}

TEST_F(EngageOrders, ASlaveAsksTheMaster) {
  network(1);
  for (int s = 0; s < 17; ++s) member(s, 2 + s, 12);
  gen::add_unit(60, 1, 20, 5);
  pointer_cell = cell(20, 5);
  order_action = 3;
  order_unit(60);
  ASSERT_EQ(sent_messages().size(), 2u);
  for (const auto& m : sent_messages()) {
    EXPECT_EQ(m.type, 128u);
    EXPECT_EQ(m.destination, DEST_MASTER);
    EXPECT_EQ(m.payload.size(), 40u);
  }
  const std::vector<int> first = sent_messages()[0].words(), second = sent_messages()[1].words();
  EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 4), (std::vector<int>{60, 3, cell(20, 5), 16}));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(first[std::size_t(4 + i)], i);
  EXPECT_EQ(std::vector<int>(second.begin(), second.begin() + 5), (std::vector<int>{60, 3, cell(20, 5), 1, 16}));
  EXPECT_EQ(unit_table[0].order_target, 0);  // the slave plans nothing

  // One unit engaging on its own: ten bytes, the target's cell.
  sent_messages().clear();
  order_action = 4;
  engage_unit(5, 60);
  ASSERT_EQ(sent_messages().size(), 1u);
  EXPECT_EQ(sent_messages()[0].words(), (std::vector<int>{60, 4, cell(20, 5), 1, 5}));
  EXPECT_EQ(unit_table[5].target_unit, 60);
  EXPECT_EQ(unit_table[5].action, 4);
}

TEST_F(EngageOrders, EngagingAndItsRefusals) {
  unit_record& u = gen::add_unit(2, 0, 10, 10);
  unit_record& t = gen::add_unit(60, 1, 20, 10);
  order_action = 3;
  engage_unit(2, 60);
  EXPECT_EQ(u.target_unit, 60);
  EXPECT_EQ(u.action, 3);
  EXPECT_EQ(u.order_target, 1);
  EXPECT_EQ(path_target_cell, t.cell);
  struct refusal {
    const char* name;
    void (*set)(unit_record& u, unit_record& t);
  };
  const refusal refusals[] = {
      {"a target that asks first", [](unit_record&, unit_record& t) { t.order_flag = 1; }},
      {"a dead unit", [](unit_record& u, unit_record&) { u.status = 1; }},
      {"a unit led by the computer", [](unit_record& u, unit_record&) { u.ai_mode = 1; }},
      {"an enemy outside the border",
       [](unit_record& u, unit_record&) {
         u.side = 1;
         u.x = 0;
       }},
      {"swimming, to shoot", [](unit_record& u, unit_record&) { u.skill_active[10] = 3; }},
      {"an own target", [](unit_record&, unit_record& t) { t.side = 0; }},
      {"an enemy target outside the border", [](unit_record&, unit_record& t) { t.y = 0; }},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    unit_record& a = gen::add_unit(2, 0, 10, 10);
    unit_record& b = gen::add_unit(60, 1, 20, 10);
    c.set(a, b);
    order_action = 3;
    engage_unit(2, 60);
    EXPECT_EQ(a.target_unit, no_unit);
    EXPECT_EQ(a.order_target, 0);
    // set_unit_target refuses the dead and those outside the border too.
    if (std::strstr(c.name, "dead") != nullptr || std::strstr(c.name, "border") != nullptr) {
      set_unit_target(60, 3, 2);
      EXPECT_EQ(a.target_unit, no_unit);
    }
  }
  for (auto [unit, target] : {std::pair{-1, 60}, {150, 60}, {2, 150}, {2, -3}, {255, 255}}) {
    engage_unit(unit, target);
    set_unit_target(target, 3, unit);
    join_fight(unit, target);
  }
  EXPECT_EQ(unit_table[2].target_unit, no_unit);
}

TEST_F(EngageOrders, TheMasterOrdersOnlyTheSendersUnits) {
  network(0);
  const std::int32_t theirs = 1, others = 2;
  gen::add_unit(60, 1, 30, 20);
  unit_record& a = gen::add_unit(3, 4, 10, 10);
  a.owner = theirs;
  unit_record& hero1 = gen::add_unit(4, 4, 11, 10);
  hero1.owner = theirs;
  unit_record& b = gen::add_unit(5, 4, 12, 10);
  b.owner = others;
  unit_record& hero2 = gen::add_unit(6, 4, 13, 10);
  hero2.owner = others;
  unit_record& tamed = gen::add_unit(110, 2, 10, 12, 38);
  tamed.owner = others;  // its owner byte is not what counts
  tamed.leader_slot = 4;
  unit_record& wild = gen::add_unit(111, 2, 11, 12, 37);
  wild.owner = theirs;
  unit_record& other_tamed = gen::add_unit(112, 2, 12, 12, 19);
  other_tamed.owner = theirs;
  other_tamed.leader_slot = 6;
  // One walked a loop he drew, with "Avec Moi" as his standing order: the
  // attack ends both, as the slave's own order did.
  a.order_code = 10;
  a.patrol_index = 1;
  a.last_waypoint = 3;
  note_drawn_route(3);
  const std::vector<std::uint8_t> p = order_payload(60, 4, cell(30, 20), {3, 5, 110, 111, 112, 149, 150, 255});
  receive_target_order(1, p.data(), std::uint32_t(p.size()));
  EXPECT_EQ(a.target_unit, 60);
  EXPECT_EQ(a.action, 4);
  EXPECT_EQ(a.order_code, 0);
  EXPECT_EQ(a.patrol_index, 0);
  EXPECT_EQ(player_order_of(3), no_player_order);
  EXPECT_EQ(tamed.target_unit, 60);
  EXPECT_EQ(b.target_unit, no_unit);
  EXPECT_EQ(wild.target_unit, no_unit);
  EXPECT_EQ(other_tamed.target_unit, no_unit);
  EXPECT_EQ(pointer_cell, cell(30, 20));

  // Payloads dropped whole, and senders that name no player slot.
  struct bad_case {
    const char* name;
    std::vector<std::uint8_t> payload;
    std::uint32_t sender;
  };
  std::vector<std::uint8_t> short_one = order_payload(60, 4, 5, {3, 3});
  short_one.pop_back();
  const bad_case bad[] = {
      {"shorter than its count", short_one, 1},
      {"shorter than the header", {60, 0, 4, 0, 5}, 1},
      {"17 units", order_payload(60, 4, 5, std::vector<int>(17, 3)), 1},
      {"action 9", order_payload(60, 9, 5, {3}), 1},
      {"target 150", order_payload(150, 4, 5, {3}), 1},
      {"sender 4", order_payload(60, 4, 5, {3}), 4},
      {"sender 1 << 31", order_payload(60, 4, 5, {3}), 1u << 31},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    a.target_unit = no_unit;
    receive_target_order(c.sender, c.payload.data(), std::uint32_t(c.payload.size()));
    EXPECT_EQ(a.target_unit, no_unit);
  }
  machine_table[1].slot = 9;
  const std::vector<std::uint8_t> ok = order_payload(60, 4, 5, {3});
  receive_target_order(1, ok.data(), std::uint32_t(ok.size()));
  EXPECT_EQ(a.target_unit, no_unit);
  machine_table[1].slot = 1;
  // A cell off the map means the target's own cell.
  receive_target_order(1, order_payload(60, 4, 40000, {3}).data(), 10);
  EXPECT_EQ(a.target_unit, 60);
  EXPECT_EQ(pointer_cell, unit_table[60].cell);
  // A slave carries out no orders of others.
  a.target_unit = no_unit;
  own_machine_index = 1;
  receive_target_order(0, ok.data(), std::uint32_t(ok.size()));
  EXPECT_EQ(a.target_unit, no_unit);
}

}  // namespace

namespace {

// Two members ordered to shoot an enemy that stands next to one of them:
// that one closes in and fights, the other walks until the enemy is in
// range and fires from where it stopped; once the enemy is dead both go
// back to walking.
TEST_F(EngageOrders, TwoMembersOnOneEnemy) {
  unit_alert_flag = 1;
  unit_record& near = member(2, 10, 10);
  unit_record& far = member(3, 10, 18);
  far.weapon_kind = 4;                                           // a musket: 7 cells
  for (unit_record* u : {&near, &far}) u->strength_store = 100;  // counters count, no blow falls
  unit_record& enemy = gen::add_unit(60, 1, 11, 10);
  enemy.needs_update = 2;  // busy: it neither wakes nor walks away
  enemy.strength_store = 100;
  pointer_cell = enemy.cell;
  order_action = 3;
  order_unit(60);
  EXPECT_EQ(far.action, 3);
  int near_blows = 0, far_shots = 0, step = 0;
  for (; step < 400 && far_shots == 0; ++step) {
    const int near_counter = near.anim_counter, far_counter = far.anim_counter;
    ASSERT_TRUE(update_units());
    near_blows += near.anim_counter != near_counter;  // its combat step ran
    far_shots += far.anim_counter != far_counter;
    update_world();
  }
  EXPECT_GT(near_blows, 0);
  EXPECT_EQ(near.action, 4);  // close combat
  ASSERT_EQ(far_shots, 1) << "after " << step << " steps";
  EXPECT_EQ(far.action, 3);  // a shot, from within range
  EXPECT_LE((far.y / 25 - 10) * (far.y / 25 - 10) + (far.x / 25 - 11) * (far.x / 25 - 11), 49);
  EXPECT_GT(far.y / 25, 11);  // it stopped short of the enemy
  EXPECT_LT(far.y / 25, 18);  // after walking toward it
  EXPECT_GT(step, 1);
  // The enemy dies: both walk to their own cells in the next step.
  enemy.status = 2;
  ASSERT_TRUE(update_units());
  for (unit_record* u : {&near, &far}) {
    EXPECT_EQ(u->action, 1);
    EXPECT_EQ(u->dest_x, u->x / 25 * 25);
    EXPECT_EQ(u->dest_y, u->y / 25 * 25);
  }
}

}  // namespace
