// Roads between screens as a player takes them: a click right after a
// question is answered.
#include "front_end_fixture.h"
#include "world/level_state.h"

namespace {

class ScreenRoads : public FrontEnd {
 protected:
  // The campaign of the British side from the title screen: the first hero,
  // his sheet's "CHOISIR" and "Oui"; the fort's plan is up then.
  void to_the_forts_plan() {
    start("");
    click(655, 579);  // "JOUER LES BRITANNIQUES"
    click(141, 124);  // the first hero
    click(738, 556);  // "CHOISIR"
    answer("yes");    // the sheet's question, once it is asked
    click(708, 566);  // the sheet's "CHOISIR"
  }
};

// The question on the sheet answered by the script clicks its button where
// the pointer is not; the fort plan's OK, on the very place of the sheet's
// "CHOISIR", takes the next single click.
TEST_F(ScreenRoads, AClickRightAfterAnAnsweredQuestionLands) {
  to_the_forts_plan();
  ASSERT_NE(screen_mode, GAME_SCREEN);
  click(708, 566);  // the plan's OK
  EXPECT_EQ(screen_mode, GAME_SCREEN);
  EXPECT_NE(base_mode, 0);
}

}  // namespace
