// Soldiers bought on the recruitment screen of the network set-up lock the
// own gold: the setup screen no longer offers its field, and the gold cannot
// be typed back up.
#include "app/control_state.h"
#include "app/control_table.h"
#include "frontend/recruit_screen.h"
#include "net/setup_screen.h"
#include "net_program_fixture.h"

namespace {

class RecruitGold : public netgame::NetProgram {};

TEST_F(RecruitGold, ABuyLocksTheOwnGold) {
  host_game(2);
  ASSERT_NE(find_control(100, SETUP_FIRST_GOLD), 0);
  const int gold = player_gold[0];
  on_net_setup_control(0, SETUP_FIRST_SOLDIERS, 2);
  ASSERT_NE(screen_mode, SETUP_SCREEN_MODE);
  // Given back before leaving: nothing bought stays, the lock stays all the same.
  on_recruit_event(0, 7, 2);  // "+" of the first kind
  ASSERT_LT(recruit_gold, gold);
  on_recruit_event(0, 7 + 7, 2);  // its "-"
  on_recruit_event(0, 7, 2);
  on_recruit_event(0, 0, 2);  // "OK"
  ASSERT_EQ(screen_mode, SETUP_SCREEN_MODE);
  const int left = player_gold[0];
  EXPECT_LT(left, gold);
  EXPECT_EQ(find_control(100, SETUP_FIRST_GOLD), 0);
  // Typed back regardless: nothing changes, nothing is sent.
  kept().clear();
  player_gold_text[0] = {'2', '0', '0', 0};
  on_net_setup_control(0, SETUP_FIRST_GOLD, 2);
  EXPECT_EQ(player_gold[0], left);
  for (const kept_message& m : kept()) EXPECT_NE(m.type, 129u);
}

}  // namespace
