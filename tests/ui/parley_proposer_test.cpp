// Who proposes in a parley that an enemy's decision starts on level 3: the
// player when his character offered the parley (the enemy, engaged on him,
// comes within reach), the other camp (its offer to accept or refuse, paid
// into the player's purse) when the enemy offered it (its search finds him).
#include "panels_fixture.h"

#include "app/control_state.h"
#include "app/control_table.h"
#include "combat/target_search.h"
#include "combat/unit_update_state.h"
#include "tools/levels/map_builder.h"
#include "ui/parley_window.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int hero = 0, enemy = 50;
constexpr int accept_id = 33, refuse_id = 34, propose_id = 8;

class ParleyProposer : public PanelsProgram {
 protected:
  void TearDown() override {
    target_search_state = 0;
    PanelsProgram::TearDown();
  }
  // The enemy one cell north of the hero, facing it, engaged on him when
  // he offers; only `offering` offers.
  static void meet(int offering) {
    const std::int32_t at = unit_table[hero].cell;
    const int x = at % map_width, y = at / map_width;
    unit_record& e = gen::add_unit(enemy, 1, x, y - 1);
    e.facing = 0;  // south, toward the hero
    e.moving = 0;
    e.action = 0;
    unit_table[hero].status_icon = offering == hero ? 1 : 0;
    e.status_icon = offering == enemy ? 1 : 0;
    e.needs_update = offering == hero ? 2 : 1;  // engaged, or ready
    e.target_unit = hero;
    e.task = 1;
    std::fill(occupancy_plane, occupancy_plane + map_cell_count, std::uint8_t(0));
    occupancy_plane[at] = hero + 1;
    occupancy_plane[e.cell] = enemy + 1;
    target_search_state = 1;  // no contact yet: a parley is possible
  }
  static bool exists(int id) { return find_control(19, id) != 0; }
};

TEST_F(ParleyProposer, TheCampOfTheUnitThatOffersProposes) {
  for (int offering : {hero, enemy}) {
    SCOPED_TRACE(offering == hero ? "the hero offers" : "the enemy offers");
    meet(offering);
    run_task_decision(enemy);
    ASSERT_TRUE(window_exists(19));
    EXPECT_EQ(parley_initiator, offering);
    EXPECT_EQ(parley_player_proposes, offering == hero ? 1 : 0);
    EXPECT_EQ(exists(propose_id), offering == hero);
    EXPECT_EQ(exists(accept_id), offering == enemy);
    EXPECT_EQ(exists(refuse_id), offering == enemy);
    if (offering == enemy) {
      // The enemy's offer, accepted, is paid into the player's purse.
      unit_record& purse = unit_table[std::size_t(25 * own_player_slot())];
      purse.gold = 10;
      const int offer = parley_box_gold;
      ASSERT_GT(offer, 0);
      const control_record& c = control_at(find_control(19, accept_id));
      click_in(19, c.x + c.w / 2, c.y + c.h / 2);
      EXPECT_FALSE(window_exists(19));
      EXPECT_EQ(purse.gold, 10 + offer);
      EXPECT_EQ(unit_table[enemy].status_icon, 0);
    } else {
      close_floating_window(19, 1);
    }
    // Whatever message the agreement left up goes.
    if (window_exists(5)) close_floating_window(5, 1);
  }
}

}  // namespace
