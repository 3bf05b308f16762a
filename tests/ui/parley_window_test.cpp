// The parley window on level 3: who may open it, the agreements by type and
// proposer, the prices, the other camp's raises, the coins, the duel and the
// marks cleared at the start of play.
#include "movement/player_orders.h"
#include "parley_fixture.h"

#include <algorithm>
#include <cstring>

#include "app/control_state.h"
#include "app/control_table.h"
#include "combat/unit_update_state.h"
#include "resources/string_table.h"
#include "tools/levels/map_builder.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/mission_start.h"
#include "ui/parley_window.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

class Parley : public ParleyProgram {
 protected:
  // The player's character offers (he proposes), or the enemy does.
  static void player_offers() { open_parley_window(own, enemy, local_side()); }
  static void enemy_offers() { open_parley_window(enemy, own, 1 - local_side()); }
  static bool exists(int id) { return find_control(19, id) != 0; }
  static bool shown(int id) {
    const int slot = find_control(19, id);
    return slot != 0 && control_state(slot) != STATE_HIDDEN;
  }
  static void drag(int id, int to_x, int to_y) {
    const control_record& c = control_at(find_control(19, id));
    press_in(19, c.x + 12, c.y + 12);
    move_in(19, to_x, to_y);
    release_in(19, to_x, to_y);
  }
  static void drag_coin_into_box() { drag(9, 178 + 35, caption_height + 58 + 31); }
  static void drag_coin_to_purse() { drag(10, 53 + 22, caption_height + 213 + 22); }
  static std::string text_of(int id) { return res::find_string(id); }
};

TEST_F(Parley, BothCharactersMustBePresentUnits) {
  for (auto pair : {std::pair{150, enemy}, std::pair{own, 199}, std::pair{-1, enemy}}) {
    open_parley_window(pair.first, pair.second, 0);
    EXPECT_FALSE(window_exists(19));
  }
  unit_table[enemy].status = 1;
  player_offers();
  EXPECT_FALSE(window_exists(19));
  EXPECT_EQ(game_running, 1);
}

TEST_F(Parley, ThePlayersProposalItsControlsAndItsClosing) {
  game_running = 1;
  player_offers();
  ASSERT_TRUE(window_exists(19));
  EXPECT_EQ(parley_player_proposes, 1);
  EXPECT_EQ(game_running, 0);
  EXPECT_EQ(map_input_blocked, 1);
  for (int id : {8, 2, 3, 4, 5, 7, 9, 10, 25, 26}) EXPECT_TRUE(exists(id)) << id;
  EXPECT_FALSE(exists(33));
  EXPECT_FALSE(shown(26));  // the purse target waits for a coin in the box
  EXPECT_EQ(parley_purse, 30);
  // The toolbar is greyed while the window stands.
  EXPECT_GT(control_at(find_control(100, 200)).greyed, 0);
  // "PARLEMENTER" without a type asks for one and the window stays.
  press(8);
  EXPECT_EQ(message(), text_of(20166));
  EXPECT_TRUE(window_exists(19));
  close_floating_window(5, 1);
  // "OK" ends the parley: the offer goes, the world and the toolbar come back.
  press(7);
  EXPECT_FALSE(window_exists(19));
  EXPECT_EQ(unit_table[own].status_icon, 0);
  EXPECT_EQ(map_input_blocked, 0);
  EXPECT_EQ(target_search_state, 0);
  EXPECT_EQ(game_running, 1);
  EXPECT_EQ(control_at(find_control(100, 200)).greyed, 0);
}

TEST_F(Parley, CoinsMoveOneAtATimeBetweenPurseAndBox) {
  unit_table[own].gold = 2;
  player_offers();
  drag_coin_into_box();
  EXPECT_EQ(parley_box_gold, 1);
  EXPECT_EQ(parley_purse, 1);
  EXPECT_TRUE(shown(26));
  EXPECT_EQ(control_at(find_control(19, 9)).x, 62);  // back on its place
  drag_coin_into_box();
  EXPECT_EQ(parley_box_gold, 2);
  EXPECT_EQ(parley_purse, 0);
  EXPECT_FALSE(shown(9));  // the purse is empty
  drag_coin_to_purse();
  EXPECT_EQ(parley_box_gold, 1);
  EXPECT_EQ(parley_purse, 1);
  EXPECT_TRUE(shown(9));  // and it returns
  drag_coin_to_purse();
  EXPECT_EQ(parley_box_gold, 0);
  EXPECT_FALSE(shown(26));
  drag_coin_to_purse();  // an empty box gives nothing back
  EXPECT_EQ(parley_purse, 2);
  // Released anywhere else, a coin only goes home.
  drag(9, 300, 100);
  EXPECT_EQ(parley_purse, 2);
  EXPECT_EQ(control_at(find_control(19, 9)).x, 62);
}

TEST_F(Parley, PriceOfTheProposal) {
  struct Case {
    int characteristic, type, offer;
    bool accepted;
  } cases[] = {{50, 2, 19, false}, {50, 2, 20, true}, {-7, 5, 18, false}, {-7, 5, 19, true},
               {0, 3, 15, true},   {0, 4, 14, false}, {100, 5, 39, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.characteristic) + " " + std::to_string(c.type) + " " + std::to_string(c.offer));
    unit_table[own].gold = 60;
    unit_table[own].status_icon = 1;
    unit_table[enemy].stat_130 = std::uint8_t(std::int8_t(c.characteristic));
    player_offers();
    parley_type = std::uint8_t(c.type);
    parley_box_gold = std::uint8_t(c.offer);
    EXPECT_EQ(evaluate_parley_offer(), c.accepted);
    EXPECT_EQ(message(), text_of(c.accepted ? 20176 : 20179));
    EXPECT_EQ(unit_table[own].gold, c.accepted ? 60 - c.offer : 60);
    if (window_exists(19)) close_floating_window(19, 1);
    close_floating_window(5, 1);
  }
  player_offers();
  parley_type = 2;
  parley_box_gold = 0;
  EXPECT_FALSE(evaluate_parley_offer());
  EXPECT_EQ(message(), text_of(20174));
}

TEST_F(Parley, AgreementsByTypeAndProposer) {
  struct Case {
    bool player;
    int type;
  } cases[] = {{true, 2}, {true, 3}, {true, 4}, {true, 5}, {false, 2}, {false, 3}, {false, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.player) + " " + std::to_string(c.type));
    for (int s : {own, enemy}) {
      unit_record& u = unit_table[std::size_t(s)];
      u.status_icon = 1;
      u.order_flag = 0;
      u.action = 0;
      u.is_object = 0;
      u.selected = 1;
      u.side = s == own ? 0 : 1;
    }
    visibility_plane[7] = 0;
    if (c.player) player_offers();
    else enemy_offers();
    ASSERT_TRUE(window_exists(19));
    const int initiator = parley_initiator, partner = parley_partner;
    parley_type = std::uint8_t(c.type);
    apply_parley_agreement();
    EXPECT_FALSE(window_exists(19));
    const unit_record& i = unit_table[std::size_t(initiator)];
    const unit_record& p = unit_table[std::size_t(partner)];
    EXPECT_EQ(i.status_icon, 0);
    switch (c.type) {
      case 2: EXPECT_EQ(i.order_flag, 1); break;
      case 3:
        EXPECT_EQ(p.action, 9);
        EXPECT_EQ(p.is_object, 1);
        EXPECT_EQ(p.selected, 0);
        break;
      case 4: EXPECT_EQ(visibility_plane[7], 70); break;
      case 5: EXPECT_EQ(p.side, 3); break;
      case 6: EXPECT_EQ(i.side, 3); break;
      default: break;
    }
  }
}

TEST_F(Parley, TheOtherCampsOfferIsPaidIntoTheOwnPurseUpTo200) {
  struct Case {
    int purse, box, after;
  } cases[] = {{190, 20, 200}, {10, 5, 15}, {250, 10, 200}, {0, 0, 0}};
  for (const Case& c : cases) {
    unit_table[std::size_t(25 * own_player_slot())].gold = std::uint8_t(c.purse);
    parley_box_gold = std::uint8_t(c.box);
    pay_parley_offer();
    EXPECT_EQ(unit_table[std::size_t(25 * own_player_slot())].gold, c.after) << c.purse;
  }
}

TEST_F(Parley, RefusalWithAndWithoutARaise) {
  // Fixed random states: one where the other camp raises, one where it
  // does not (the draw is random_below(3) == 0 for no raise).
  auto raises_from = [](std::uint32_t state) {
    set_random_state(state);
    return random_below(3) != 0;
  };
  std::uint32_t raise_state = 0, quit_state = 0;
  for (std::uint32_t s = 12345; s < 12345 + 100 * 104729u && (raise_state == 0 || quit_state == 0); s += 104729u) {
    if (raises_from(s)) {
      set_random_state(s);
      random_below(3);
      if (random_below(20) > 0 && raise_state == 0) raise_state = s;
    } else if (quit_state == 0) {
      quit_state = s;
    }
  }
  ASSERT_NE(raise_state, 0u);
  ASSERT_NE(quit_state, 0u);
  unit_table[enemy].gold = 0;
  enemy_offers();
  ASSERT_TRUE(window_exists(19));
  EXPECT_TRUE(exists(33));
  EXPECT_TRUE(exists(34));
  EXPECT_FALSE(exists(8));
  EXPECT_GE(parley_type, 2);
  const int box = parley_box_gold;
  unit_table[enemy].gold = 20;
  set_random_state(raise_state);
  press(34);
  EXPECT_TRUE(window_exists(19));
  EXPECT_GT(parley_box_gold, box);
  unit_table[enemy].status_icon = 1;
  set_random_state(quit_state);
  press(34);
  EXPECT_FALSE(window_exists(19));
  EXPECT_EQ(message(), text_of(20164));
  EXPECT_EQ(std::string(message_title), std::string(unit_table[enemy].name, strnlen(unit_table[enemy].name, 20)));
  // The enemy walks off to another enemy and will not offer again.
  EXPECT_EQ(unit_table[enemy].status_icon, 101);
}

TEST_F(Parley, TheDuelNeedsRoomBehindBoth) {
  const unit_record& a = unit_table[own];
  const int ax = a.cell % map_width, ay = a.cell / map_width;
  player_offers();
  EXPECT_TRUE(exists(35));
  close_floating_window(19, 1);
  // Walls all round the player's character: whichever way it faces the
  // enemy, the cell behind it is blocked.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0) gen::set_tile(ax + dx, ay + dy, gen::wall_tile);
  unit_table[own].status_icon = 1;
  player_offers();
  EXPECT_FALSE(exists(35));
  close_floating_window(19, 1);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0) gen::set_tile(ax + dx, ay + dy, gen::grass_tile);
  // Off the map behind counts as a wall.
  unit_record& e = unit_table[enemy];
  const std::int32_t keep_cell = e.cell;
  const std::uint8_t keep_facing = e.facing;
  e.cell = 0;  // the top-left corner, facing south: behind it lies row -1
  e.facing = 0;
  EXPECT_TRUE(cell_behind_blocked(enemy));
  e.cell = 5;  // on the top row, facing south-west (1): behind it the row above
  e.facing = 1;
  EXPECT_TRUE(cell_behind_blocked(enemy));
  e.cell = keep_cell;
  e.facing = keep_facing;
  // The duel: onlookers, and the two duellists turned about.
  unit_table[own].status_icon = 1;
  player_offers();
  const int facing = unit_table[own].facing;
  unit_table[own].target_cell = gen::cell_of(30, 20);
  note_move_order(own);  // a move of the player's, which the duel replaces
  start_duel();          // as "DUEL" does before the window closes
  EXPECT_EQ(player_order_of(own), no_player_order);
  EXPECT_EQ(unit_table[own].action_step, enemy + 2);
  EXPECT_EQ(unit_table[enemy].action_step, own + 2);
  EXPECT_EQ(unit_table[own].action, 6);
  // Turned about (its path to the cell in front may round the facing).
  EXPECT_NEAR((unit_table[own].facing - facing + 16) % 16, 8, 1);
  EXPECT_EQ(unit_table[5].action_step, 1);  // an onlooker that stands aside
  press(35);
  EXPECT_FALSE(window_exists(19));
}

TEST_F(Parley, MarksClearedAtTheStartOfPlay) {
  struct Case {
    int people, last;
  } cases[] = {{60, 109}, {120, 149}, {0, 49}};
  for (const Case& c : cases) {
    for (unit_record& u : unit_table) u.status_icon = 7;
    people_count = c.people;
    set_random_state(5);
    reset_parley_marks();
    // One number was drawn.
    set_random_state(5);
    random_below(5);
    const std::uint32_t after_one = random_state();
    set_random_state(5);
    reset_parley_marks();
    EXPECT_EQ(random_state(), after_one);
    for (int s = 0; s < unit_slots; ++s) EXPECT_EQ(unit_table[std::size_t(s)].status_icon, s <= c.last ? 0 : 7) << s;
  }
  people_count = 60;
}

}  // namespace
