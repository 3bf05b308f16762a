// The program in a running network game: a pause taken by one player
// pauses everybody, and a player who lost watches the others.
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "net/chat_window.h"
#include "net/game_end.h"
#include "net_program_fixture.h"
#include "ui/message_window.h"
#include "ui/selection.h"
#include "world/game_options.h"

namespace netgame {
namespace {

class InPlay : public NetProgram {
 protected:
  // Slave `own` of three machines, through the handshake into play.
  void play_as_slave(int own) {
    join_game(own, 3);
    from(0, 102, {});
    from(0, 105, {});
    ASSERT_EQ(screen_mode, GAME_SCREEN);
    kept().clear();
    calls.clear();
  }
};

TEST_F(InPlay, APauseFromAnotherPlayerPausesHereAndItsEndResumes) {
  play_as_slave(1);
  developer_mode = 2;
  from(2, 141, {1, 0});  // not machine 2's slot
  EXPECT_EQ(game_paused, 0);
  from(2, 141, {2, 0});
  EXPECT_EQ(game_paused, 1);
  ASSERT_FALSE(chat_lines().empty());
  EXPECT_EQ(chat_lines().back(), "Player 2 has pasused game.");
  EXPECT_TRUE(kept().empty());  // nothing sent back
  from(2, 140, {});
  EXPECT_EQ(game_paused, 0);
  developer_mode = 0;
  // Taken here, the pause goes to the others with this player's slot.
  pause_game(1);
  ASSERT_EQ(kept_types(), std::vector<std::uint32_t>{141});
  EXPECT_EQ(kept()[0].payload, (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(kept()[0].destination, DEST_OTHERS);
  resume_game(1);
  EXPECT_EQ(kept_types(), (std::vector<std::uint32_t>{141, 140}));
}

TEST_F(InPlay, APauseOutsideTheGameScreenIsIgnored) {
  join_game(1, 3);
  ASSERT_NE(screen_mode, GAME_SCREEN);
  from(2, 141, {2, 0});
  EXPECT_EQ(game_paused, 0);
}

// The watcher: the message window says so, the whole map shows, nothing is
// selected, and the character sheet, group panel and formation window go.
TEST_F(InPlay, APlayerWhoLostWatches) {
  play_as_slave(2);
  for (int id : {1, 3, 7}) {
    // Play opens the group panel of the stored layout: a test window takes its place.
    if (window_exists(id)) close_floating_window(id, 1);
    ASSERT_EQ(create_floating_window(id, "", 10 * id, 10, 100, 80, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, 0),
              1);
  }
  selected_unit = 50;
  fog_of_war_mode = 0;
  from(0, 160, {});
  EXPECT_EQ(current_message_kind, 10);
  EXPECT_STREQ(message_text, "Vous avez perdu, vous pouvez regarder les autres jouer!");
  EXPECT_STREQ(message_title,
               "Partie Termin\xE9"
               "e");
  EXPECT_EQ(fog_of_war_mode, 1);
  EXPECT_EQ(selected_unit, no_unit);
  EXPECT_EQ(player_slot_state[2], -1);
  EXPECT_EQ(mission_end_code, 0);
  for (int id : {1, 3, 7}) EXPECT_EQ(window_exists(id), 0) << id;
}

}  // namespace
}  // namespace netgame
