// The message window's answers: each kind's buttons reach their routines,
// every close runs the closing step once (the briefing's question begins
// play however it closes), and a message over another modal window leaves
// that window's greying as it was.
#include <algorithm>
#include <cstring>

#include "app/control_builders.h"
#include "app/control_input.h"
#include "app/data_files.h"
#include "app/memory_blocks.h"
#include "commands_fixture.h"
#include "frontend/menu_windows.h"
#include "frontend/party_choice_state.h"
#include "frontend/score_counters.h"
#include "frontend/shop_state.h"
#include "frontend/shop_trade.h"
#include "missions/fort_level.h"
#include "world/base_state.h"
#include "frontend/leader_choice.h"
#include "frontend/title_screen.h"
#include "missions/orders_screen.h"
#include "ui/mission_end.h"
#include "ui/panel_openers.h"
#include "world/debriefed_slots.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/unit_table.h"

namespace {

class Answers : public Commands {
 protected:
  // The kind opened, then its button pressed as a click releases it.
  void press(int kind, int button) {
    ASSERT_EQ(show_message_box(kind), 1) << kind;
    calls.clear();
    message_box_event(find_control(message_window_id, button), button, 2);
  }
  static void escape() { message_box_event(0, 0, int(CLOSE_REQUEST_MESSAGE)); }
  // The controls' looks but those of window 5's own slots.
  static std::vector<control_look> looks_outside_window_5() {
    std::vector<control_look> looks = control_looks();
    const control_slot_range* own = range_of_window(message_window_id);
    looks.erase(looks.begin() + own->first, looks.begin() + own->end);
    return looks;
  }
};

TEST_F(Answers, ButtonsReachTheirRoutines) {
  struct {
    int kind, button;
    const char* call;  // nullptr: the window only closes
  } cases[] = {
      {0, 1, nullptr},
      {9, 1, nullptr},
      {19, 1, nullptr},
      {23, 1, nullptr},
      {36, 1, nullptr},
      {5, 1, nullptr},
      {14, 1, "open_mission_statistics"},
      {16, 1, "open_mission_result(1)"},
      {17, 1, "open_mission_result(1)"},
      {31, 1, "open_mission_result(1)"},
      {32, 1, "open_mission_result(1)"},
      {35, 1, "open_mission_result(1)"},
      {37, 1, "open_mission_statistics"},
      {41, 1, "open_mission_statistics"},
      {22, 12, "arm_level_demolition"},
      {11, 13, nullptr},
      {12, 13, nullptr},
      {22, 13, nullptr},
      {18, 13, nullptr},
      {20, 13, nullptr},
      {29, 13, nullptr},
      {38, 13, nullptr},
  };
  shop_character = 3;
  shop_selected_kind = 7;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.button));
    press(c.kind, c.button);
    EXPECT_FALSE(window_exists(message_window_id));
    if (c.call) {
      EXPECT_EQ(called(c.call), 1);
    }
    EXPECT_EQ(greyed_controls(), 0);
  }
  shop_character = 0;
  shop_selected_kind = 0;
}

// "Oui" to the supplier buys the ware into the character's bag at the price
// asked (kinds 11 and 39), or sells the item he bids for (kind 12); "Non"
// leaves purse and bag alone.
TEST_F(Answers, YesToTheSupplierBuysOrSells) {
  struct Case {
    int kind, button;
    bool holds_before;
    int purse_after;
    bool holds_after;
  } cases[] = {{11, 12, false, 30, true},
               {39, 12, false, 30, true},
               {12, 12, true, 70, false},
               {11, 13, false, 50, false},
               {12, 13, true, 50, true}};
  constexpr std::int16_t ware = 7;
  unit_record& u = unit_table[3];
  std::uint8_t& purse = *purse_of_unit(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.button));
    std::fill(std::begin(u.inventory), std::end(u.inventory), std::int16_t(0));
    if (c.holds_before) u.inventory[2] = ware;
    purse = 50;
    shop_character = 3;
    shop_selected_kind = ware;
    shop_price = 20;
    shop_sell_slot = -1;
    press(c.kind, c.button);
    EXPECT_FALSE(window_exists(message_window_id));
    EXPECT_EQ(purse, c.purse_after);
    EXPECT_EQ(std::count(std::begin(u.inventory), std::end(u.inventory), ware), c.holds_after ? 1 : 0);
  }
  shop_character = 0;
  shop_selected_kind = 0;
  shop_price = 0;
}

TEST_F(Answers, NoToTheQuestionsOfTheLoadAndSaveWindowKeepsTheGame) {
  for (int kind : {27, 28, 600}) {
    SCOPED_TRACE(kind);
    quit_answer = 1;
    press(kind, 13);
    EXPECT_EQ(quit_answer, 0);
    EXPECT_FALSE(window_exists(message_window_id));
    EXPECT_EQ(mission_end_code, 0);
  }
}

TEST_F(Answers, OnlyAPlayersSlotOfTheAllianceTableIsWritten) {
  alliance_table = {{{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}};
  for (std::uint8_t other : {std::uint8_t(2), std::uint8_t(4), std::uint8_t(149)}) {
    shop_character = other;
    press(29, 12);
    EXPECT_FALSE(window_exists(message_window_id));
  }
  EXPECT_EQ(alliance_table[0], (std::array<std::uint8_t, 4>{1, 1, 0, 1}));
  for (int row = 1; row < 4; ++row)
    EXPECT_EQ(alliance_table[std::size_t(row)], (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
  alliance_table = {};
  shop_character = 0;
}

TEST_F(Answers, OverwritingASlotSavesTheGameThenTheNames) {
  chosen_save_slot = 4;
  press(38, 12);
  EXPECT_EQ(calls_of({"save_game_to_slot", "write_save_names"}),
            (std::vector<std::string>{"save_game_to_slot(4)", "write_save_names"}));
  EXPECT_EQ(last_chosen_file, ".\\saves\\game4.sav");
}

TEST_F(Answers, TheNetworkSnowQuestionSetsTheConditions) {
  net_conditions_option = 0;
  press(43, 12);
  EXPECT_EQ(net_conditions_option, 1);
  net_conditions_option = 0;
}

TEST_F(Answers, TheDebriefingNamesTheFallenBeforeTheStatistics) {
  debriefed_slots.fill(0);
  press(15, 1);
  EXPECT_EQ(called("open_mission_statistics"), 1);
  EXPECT_FALSE(window_exists(message_window_id));

  debriefed_slots[1] = 1;
  unit_table[1].side = 0;
  unit_table[1].campaign_status = 0;
  press(15, 1);
  EXPECT_EQ(called("open_mission_statistics"), 0);
  EXPECT_TRUE(window_exists(message_window_id));
  EXPECT_EQ(current_message_kind, 14);
  debriefed_slots.fill(0);
}

TEST_F(Answers, TheChangeOfNameTakesTheChosenName) {
  std::memcpy(player_name, "Marthe Lessard\0\0\0\0\0\0", sizeof player_name);
  press(2, 9);
  EXPECT_TRUE(window_exists(25));  // the name panel
  ASSERT_NE(text_buffer, nullptr);
  EXPECT_STREQ(text_buffer, "Marthe Lessard");
  close_floating_window(25, 0);
  close_floating_window(message_window_id, 0);
}

// Notices that change a character reopen an open character window; the
// skill bar is drawn again unless the game is paused, but after Escape
// always.
TEST_F(Answers, TheClosingStepByKind) {
  for (int kind : {10, 30, 39, 40, 9}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(test_window(3));
    ASSERT_EQ(show_message_box(kind), 1);
    calls.clear();
    close_floating_window(message_window_id, 0);
    EXPECT_EQ(called("open_character_window(" + std::to_string(character_window_unit) + ")"), kind == 9 ? 0 : 1);
    // Kind 9 leaves the window; the others close it and open it afresh.
    EXPECT_TRUE(window_exists(3));
    if (window_exists(3)) close_floating_window(3, 0);
    EXPECT_EQ(called("redraw_skill_bar"), 1);
  }
  pause_game(1);
  ASSERT_EQ(show_message_box(10), 1);
  calls.clear();
  close_floating_window(message_window_id, 0);
  EXPECT_EQ(called("redraw_skill_bar"), 0);
  ASSERT_EQ(show_message_box(10), 1);
  calls.clear();
  escape();
  EXPECT_EQ(called("redraw_skill_bar"), 1);
  EXPECT_FALSE(window_exists(message_window_id));
  resume_game(1);
}

// The briefing's question begins play however it closes: its OK once in
// the closing and once more when no shop opens, Escape once in the closing
// and once after, a newer message once; play's own close of the window runs
// no second closing step. Level 12 has no shop in single play.
TEST_F(Answers, TheBriefingsQuestionBeginsPlayHoweverItCloses) {
  const int level = level_number;
  level_number = 12;
  struct {
    const char* how;
    int plays;
  } cases[] = {{"ok", 2}, {"escape", 2}, {"replaced", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_EQ(show_message_box(8), 1);
    plat::headless_clear_box_log();
    calls.clear();
    const std::string how = c.how;
    if (how == "ok") message_box_event(0, 1, 2);
    if (how == "escape") escape();
    if (how == "replaced") show_message_box(10);
    EXPECT_EQ(called("begin_play(1)"), c.plays);
    EXPECT_EQ(plat::headless_box_log().size(), 1u);  // one closing of the question
    if (window_exists(message_window_id)) close_floating_window(message_window_id, 0);
    EXPECT_EQ(greyed_controls(), 0);
    EXPECT_EQ(screen_mode, GAME_SCREEN);
  }
  // On the fort the party is placed at the door it came in by.
  base_mode = 1;
  base_building_entered = 5;
  ASSERT_EQ(show_message_box(8), 1);
  calls.clear();
  escape();
  EXPECT_EQ(called("place_party_at_door(5)"), 2);
  EXPECT_EQ(called("begin_play(1)"), 0);
  base_mode = 0;
  base_building_entered = 0;
  level_number = level;
}

// The answers that lead off the game screen or begin play, each from a
// program started afresh.
TEST_F(Answers, AnswersThatLeadOnToAnotherScreen) {
  struct {
    int kind, button;
    const char* call;  // noted by the answer, nullptr none
    int screen;        // the screen after, 0 any
  } cases[] = {
      {1, 1, nullptr, 15 /* the shop */},      {42, 1, nullptr, TITLE_SCREEN},        {3, 3, nullptr, TITLE_SCREEN},
      {7, 3, nullptr, TITLE_SCREEN},           {7, 6, nullptr, LEADER_CHOICE_SCREEN}, {7, 5, nullptr, 0},
      {600, 12, "begin_play(1)", GAME_SCREEN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.button));
    Commands::TearDown();
    Commands::SetUp();
    single_mission_mode = 1;
    press(c.kind, c.button);
    EXPECT_FALSE(window_exists(message_window_id));
    if (c.call) {
      EXPECT_EQ(called(c.call), 1);
    }
    if (c.screen != 0) {
      EXPECT_EQ(screen_mode, c.screen);
    }
    if (c.kind == 1) {
      EXPECT_EQ(called("begin_play(1)"), 0);  // play begins from the shop
    }
    if (c.kind == 7 && c.button == 6) {
      EXPECT_EQ(single_mission_mode, 0);
    }
    if (c.kind == 7 && c.button == 5) {
      EXPECT_TRUE(window_exists(23));  // the mission choice
      EXPECT_EQ(view_live, 0);         // greyed round it
    }
  }
}

// "Oui" to a new game or to a restart from the load and save window: the
// window goes and the mission ends as a quit (to the first level of the
// side, the scores cleared) or as a restart.
TEST_F(Answers, NewGameAndRestartEndTheMission) {
  single_mission_mode = 0;
  for (int kind : {27, 28}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(test_window(10));
    disable_other_windows(10);
    mission_score_total = 900;
    score_counters[0][2] = 5;
    level_number = 3;
    mission_end_code = 0;
    press(kind, 12);
    EXPECT_FALSE(window_exists(10));
    EXPECT_EQ(mission_end_stage, 8);
    EXPECT_EQ(called("fade_out_screen"), 0);  // the end was marked under way first
    if (kind == 27) {
      EXPECT_EQ(called("end_mission(3)"), 1);
      EXPECT_EQ(mission_end_code, 1);
      EXPECT_EQ(level_number, 1);
      EXPECT_EQ(mission_score_total, 0);
      EXPECT_EQ(score_counters[0][2], 0);
    } else {
      EXPECT_EQ(called("end_mission(5)"), 1);  // the snapshot's load clears the end
      EXPECT_EQ(screen_mode, ORDERS_SCREEN);
    }
    // Back to a game screen for the next kind.
    Commands::TearDown();
    Commands::SetUp();
    single_mission_mode = 0;
  }
}

// A message over the options, the load and save window or the save list
// leaves their greying of the other windows as it was.
TEST_F(Answers, AMessageOverAModalWindowLeavesItsGreyingAsItWas) {
  for (int window : {8, 10, 33}) {
    SCOPED_TRACE(window);
    ASSERT_TRUE(test_window(window));
    create_text_button(1, 10, 40, 3, "OK", 'o', 0, 0);
    disable_other_windows(window);
    const auto before = looks_outside_window_5();
    ASSERT_EQ(show_message_box(11), 1);
    message_box_event(0, 13, 2);
    EXPECT_FALSE(window_exists(message_window_id));
    EXPECT_TRUE(looks_outside_window_5() == before);
    enable_other_windows(window);
    close_floating_window(window, 1);
  }
  EXPECT_EQ(greyed_controls(), 0);
}

}  // namespace
