// The waiting dialog as the layer shows it: its text, "Annuler" shown or
// hidden, what "Annuler" and a normal close tell the completion, and the
// waiting flag it set or found set.
#include "net/net_fixture.h"
#include "platform/dialog.h"

using namespace nettest;

namespace {

std::vector<int> g_completions;
void completion(int closed_normally) { g_completions.push_back(closed_normally); }

class WaitDialog : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    g_completions.clear();
    waiting_flag = 0;
  }
};

TEST_F(WaitDialog, AnnulerEndsWithZeroAndClearsTheFlagItSet) {
  become_slave(1, 2);
  plat::headless_clear_box_log();
  open_wait_dialog("Attendez, d'autres joueurs sont encore dans le magasin.", 0, completion);
  const plat::Hdlg d = plat::foremost_dialog();
  ASSERT_NE(d, 0u);
  EXPECT_EQ(plat::dialog_caption(d), "En attente de connexion");
  EXPECT_TRUE(plat::item_visible(d, plat::ID_CANCEL));
  EXPECT_EQ(waiting_flag, 1);
  plat::headless_script_line("button 2");
  plat::headless_run();
  EXPECT_EQ(wait_dialog_open(), 0);
  EXPECT_EQ(g_completions, std::vector<int>{0});
  EXPECT_EQ(waiting_flag, 0);
  EXPECT_TRUE(plat::open_dialogs().empty());
  ASSERT_EQ(plat::headless_box_log().size(), 1u);
  EXPECT_EQ(plat::headless_box_log()[0].caption, "En attente de connexion");
  EXPECT_EQ(plat::headless_box_log()[0].text, "Attendez, d'autres joueurs sont encore dans le magasin.");
  EXPECT_EQ(plat::headless_box_log()[0].answer, 0);
}

TEST_F(WaitDialog, HiddenCancelAndAFlagSetBeforeStays) {
  become_slave(1, 2);
  waiting_flag = 1;
  open_wait_dialog("En attente..", 1, completion);
  const plat::Hdlg d = plat::foremost_dialog();
  EXPECT_FALSE(plat::item_visible(d, plat::ID_CANCEL));
  // A second dialog replaces the first, which closes normally.
  open_wait_dialog("En attente..", 1, completion);
  EXPECT_EQ(plat::open_dialogs().size(), 1u);
  EXPECT_FALSE(plat::dialog_exists(d));
  deliver(HOST_ID, game_frame(MSG_CLOSE_WAIT, 0, {}));
  EXPECT_EQ(g_completions, (std::vector<int>{1, 1}));
  EXPECT_EQ(waiting_flag, 1);
  EXPECT_TRUE(plat::open_dialogs().empty());
}

}  // namespace
