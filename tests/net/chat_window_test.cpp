// The chat window as a player meets it: lines typed and sent with Enter,
// the recipients, what an arriving line does, the hot key, and the
// settings dialog reached from the window's system menu.
#include "net/net_fixture.h"
#include "app/name_tables.h"
#include "platform/dialog.h"

using namespace nettest;

namespace {

class Chat : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    load_name_tables();
    chat_settings = chat_settings_record{};
  }
  static plat::Hwnd chat() {
    return reinterpret_cast<plat::Hwnd>(plat::send_message(mdi_client_window, plat::MSG_MDIGETACTIVE, 0, 0));
  }
  // Chat lines sent, as (destination player, text).
  std::vector<std::pair<std::uint32_t, std::string>> sent_lines() const {
    std::vector<std::pair<std::uint32_t, std::string>> out;
    for (const SentGame& g : sent_games())
      if (g.header.type == MSG_CHAT_LINE) out.emplace_back(g.to, reinterpret_cast<const char*>(g.payload.data()));
    return out;
  }
  static void type_and_send(const std::string& text, int enters) {
    plat::headless_script_line("button 1002");
    plat::headless_script_line("type " + text);
    for (int i = 0; i < enters; ++i) plat::headless_script_line("key RETURN");
    plat::headless_run();
  }
};

TEST_F(Chat, EnterSendsTheLineToTheChosenMachinesAndTwiceSendsItTwice) {
  become_master(3);
  ASSERT_EQ(open_chat_window(), 1);
  // JOUEUR2 (machine 2) is not a recipient: it gets nothing.
  chat_settings.recipients = 0b0011;
  type_and_send("salut", 2);
  const auto lines = sent_lines();
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& l : lines) EXPECT_EQ(l, std::make_pair(PEER_ID + 1, std::string("HOTE: salut")));
  // The own machine gets it directly: twice in the own list.
  EXPECT_EQ(chat_lines(), (std::vector<std::string>{"HOTE: salut", "HOTE: salut"}));
}

TEST_F(Chat, WithTheOnlyOtherMachineClearedALineStaysHome) {
  become_master(2);
  open_chat_window();
  chat_settings.recipients = 0b0001;
  type_and_send("seul", 1);
  EXPECT_TRUE(sent_lines().empty());
  EXPECT_EQ(chat_lines(), std::vector<std::string>{"HOTE: seul"});
}

TEST_F(Chat, AnArrivingLineRestoresTheWindowAndIsDataNeverAFormat) {
  become_slave(1, 2);
  open_chat_window();
  plat::show_window(chat(), plat::SHOW_MINIMIZED);
  ASSERT_TRUE(plat::is_iconic(chat()));
  const std::string hostile = "HOTE: %s%n" + std::string(300, 'x');
  deliver(HOST_ID, game_frame(MSG_CHAT_LINE, 0, bytes_of(hostile + '\0')));
  EXPECT_FALSE(plat::is_iconic(chat()));
  ASSERT_EQ(chat_lines().size(), 1u);
  EXPECT_EQ(chat_lines()[0], hostile.substr(0, CHAT_LINE_MAX));
  // The own line from the own machine does not move the window.
  plat::show_window(chat(), plat::SHOW_MINIMIZED);
  receive_chat_line(reinterpret_cast<const std::uint8_t*>("JOUEUR1: x"), 11, 1);
  EXPECT_TRUE(plat::is_iconic(chat()));
}

TEST_F(Chat, TheHotKeyOnlyInANetworkGame) {
  EXPECT_EQ(show_chat_on_key(118), 0);
  EXPECT_EQ(chat_window_open(), 0);
  become_master(2);
  EXPECT_EQ(show_chat_on_key(117), 0);
  EXPECT_EQ(show_chat_on_key(118), 1);
  EXPECT_EQ(chat_window_open(), 1);
}

// The settings through the system menu: a right click on the caption, its
// row, then the dialog as the slave of a three-machine game sees it.
TEST_F(Chat, SettingsGreyTheOwnAndAbsentBoxesAndChooseTheKey) {
  become_slave(1, 3);
  open_chat_window();
  plat::Rect r{};
  plat::get_window_rect(chat(), &r);
  const std::string caption = std::to_string(r.left + 40) + " " + std::to_string(r.top + 10);
  std::vector<int> states;
  std::string label;
  plat::headless_script_line("click " + caption + " right");
  run_inside_loop([] {
    // The menu: its one row.
    const plat::Hdlg m = plat::foremost_dialog();
    EXPECT_EQ(plat::list_row(m, 1, 0), "Bo\xEEte de Dialogue - Param\xE8tres");
    plat::list_select(m, 1, 0);
    plat::send_dialog_message(m, plat::DLG_COMMAND, 1, plat::NOTE_SELCHANGE);
  });
  run_inside_loop([&] {
    const plat::Hdlg d = plat::foremost_dialog();
    EXPECT_EQ(plat::dialog_caption(d), "Param\xE8tres de la Bo\xEEte de Dialogue");
    for (int id = 1029; id <= 1032; ++id) states.push_back(plat::check_state(d, id));
    label = plat::item_text(d, 1029);
  });
  // A click on the own box changes nothing; the master's box clears; F9.
  plat::headless_script_line("button 1030");
  plat::headless_script_line("button 1029");
  plat::headless_script_line("button 1037");
  plat::headless_script_line("button 1039");
  plat::headless_script_line("answer ok");
  plat::headless_run();
  EXPECT_EQ(states, (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ(label, "Britannique 1");
  // Machines 1 (own, greyed) and 2 are kept; the cleared master is not.
  EXPECT_EQ(chat_settings.recipients, 0b0110);
  EXPECT_EQ(chat_settings.hot_key_on, 1);
  EXPECT_EQ(chat_settings.hot_key, 120u);
}

TEST_F(Chat, EachShortcutBoxGivesItsKey) {
  struct Row {
    int box;
    std::uint8_t on;
    std::uint32_t key;
  };
  const Row rows[] = {{1035, 1, 116}, {1041, 1, 122}, {1010, 1, 123}, {1014, 0, 118}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.box);
    chat_settings = chat_settings_record{};
    become_master(2);
    run_inside_loop([&] {
      const plat::Hdlg d = plat::foremost_dialog();
      plat::set_check(d, 1037, 0);  // F7, the key so far
      plat::set_check(d, row.box, 1);
    });
    plat::headless_script_line("answer ok");
    open_chat_settings(nullptr);
    EXPECT_EQ(chat_settings.hot_key_on, row.on);
    EXPECT_EQ(chat_settings.hot_key, row.key);
    EXPECT_EQ(show_chat_on_key(row.key), row.on);
    TearDown();
    SetUp();
  }
}

}  // namespace
