// The group panel's buttons that the standing orders and the view's follow
// press: each is the member's own, by its place on the panel, for members
// past the tenth and behind a dead one too.
#include <algorithm>

#include "app/control_state.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "movement/group_orders.h"
#include "movement/world_update.h"
#include "program_fixture.h"
#include "ui/group_panel.h"
#include "ui/group_panel_members.h"
#include "ui/panel_openers.h"
#include "ui/selection.h"
#include "world/settings.h"
#include "world/unit_table.h"

namespace {

class PanelButtons : public GameProgram {
 protected:
  void TearDown() override {
    follow_selected_option = 0;
    followed_unit = -1;
    GameProgram::TearDown();
  }
  // Slots 0 to n - 1 own people on the party's cell, all selected, firing
  // only when told; slot `dead` absent. Then the panel is built afresh, as
  // every change of members does.
  static void open_panel(int n, int dead = -1) {
    people_count = std::max(people_count, n + 1);
    followed_unit = -1;
    for (int s = 0; s <= n; ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      u.status = s < n && s != dead ? 0 : 1;
      u.side = 0;
      u.selected = 1;
      u.task = 0;
      u.hidden = 0;
      u.is_object = 0;
      u.inside_state = 0;
      u.fire_at_will = 0;
      if (s > 0) {
        u.x = unit_table[0].x;
        u.y = unit_table[0].y;
        u.cell = unit_table[0].cell;
      }
    }
    if (window_exists(group_panel_window)) close_floating_window(group_panel_window, 1);
    open_group_panel();
    ASSERT_TRUE(window_exists(group_panel_window));
  }
  static bool down(member_control kind, int k) {
    return is_control_pressed(group_panel_window, group_member_control_id(kind, k)) == 1;
  }
  static int members() { return party_member_count; }
};

TEST_F(PanelButtons, HoldFireAndFireAtWillSetEachMembersOwnFireButton) {
  open_panel(14);
  ASSERT_EQ(members(), 14);
  // Member 2 is not selected and keeps firing at will.
  unit_table[2].selected = 0;
  unit_table[2].fire_at_will = 1;
  press_control(group_panel_window, group_member_control_id(member_control::fire, 2), 0);
  order_group_fire_at_will();
  for (int k = 0; k < members(); ++k) {
    EXPECT_TRUE(down(member_control::fire, k)) << k;
    EXPECT_FALSE(down(member_control::follow, k)) << k;
  }
  order_group_hold_fire();
  for (int k = 0; k < members(); ++k) {
    EXPECT_EQ(down(member_control::fire, k), k == 2) << k;
    EXPECT_FALSE(down(member_control::follow, k)) << k;
  }
}

TEST_F(PanelButtons, TheViewFollowShowsTheFollowedMembersOwnButton) {
  // Slot 2 is dead: from slot 3 on, member k is slot k + 1.
  open_panel(13, 2);
  ASSERT_EQ(members(), 12);
  ASSERT_EQ(party_member_list[4], 5);
  // An ally the player may select and follow; it has no button.
  unit_record& ally = unit_table[13];
  ally.status = 0;
  ally.side = 3;
  follow_selected_option = 1;
  struct {
    const char* name;
    int slot, member;
  } cases[] = {
      {"behind the dead member", 5, 4},
      {"past the tenth member", 12, 11},
      {"the first member", 0, 0},
      {"an ally", 13, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every follow-me button down before: the step leaves only the followed one's.
    for (int k = 0; k < members(); ++k)
      press_control(group_panel_window, group_member_control_id(member_control::follow, k), 0);
    followed_unit = -1;
    selected_unit = c.slot;
    update_world();
    EXPECT_EQ(followed_unit, c.slot);
    for (int k = 0; k < members(); ++k) {
      EXPECT_EQ(down(member_control::follow, k), k == c.member) << k;
      EXPECT_FALSE(down(member_control::fire, k)) << k;
    }
  }
}

}  // namespace
