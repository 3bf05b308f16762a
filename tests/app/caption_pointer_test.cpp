// The pointer on the running program's game screen, from an enemy in the
// view into the caption of a floating window over the view and back: the
// enemy under the pointer is again the pointer's case, with the aim cursor.
#include <string>

#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "combat/equipment_bits.h"
#include "combat/sight_fog.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "platform/wm_internal.h"
#include "program_fixture.h"
#include "ui/group_panel.h"
#include "ui/panel_openers.h"
#include "ui/pointer_cursor.h"
#include "ui/selection.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "world/items.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int aim_cursor = 132, aim_case = 16;
constexpr int game_arrow = 159, plain_arrow = 32512;

class CaptionPointer : public GameProgram {
 protected:
  static void move_to(plat::Hwnd window, int x, int y) {
    plat::Point p{x, y};
    plat::client_to_screen(window, &p);
    plat::headless_script_line("move " + std::to_string(p.x) + " " + std::to_string(p.y));
    plat::headless_run();
  }
  static int cursor() { return plat::wm::cursor_resource(plat::wm::current_cursor()); }
  // The unit at a cell of the view, seen, alone there and standing on no item.
  static void stand(int slot, int side, int col, int row) {
    unit_record& u = unit_table[std::size_t(slot)];
    if (cell_in_map(u.cell) && occupancy_plane[u.cell] == slot + 1) occupancy_plane[u.cell] = 0;
    u.status = 0;
    u.side = std::uint8_t(side);
    u.hidden = 0;
    u.pointer_flag = 0;
    u.skill_active[3] = 0;
    u.x = col * 25;
    u.y = row * 25;
    u.cell = row * map_width + col;
    occupancy_plane[u.cell] = std::uint8_t(slot + 1);
    item_plane[u.cell] = 0;
    visibility_plane[u.cell] = 100;
  }
};

// Over the enemy the view's own cursor comes back by itself; the caption
// must also forget the enemy, so that the aim is set again as the case of
// the pointer: else the next place that asks for the arrow (the band below
// the map) keeps showing the aim.
TEST_F(CaptionPointer, BackFromACaptionOntoTheSameEnemyTheAimIsTheCaseAgain) {
  // The selected member three cells west of an enemy, both in the view.
  const int col = scroll_x + 8, row = scroll_y + 6;
  stand(0, 0, col - 3, row);
  unit_record& member = unit_table[0];
  member.weapon_kind = weapon::musket;
  member.selected = 1;
  selected_unit = 0;
  const int enemy = 60;
  stand(enemy, 1, col, row);
  const int x = (col - scroll_x) * 25 + 12, y = (row - scroll_y) * 25 + 12;

  if (!window_exists(group_panel_window)) open_group_panel();
  ASSERT_TRUE(window_exists(group_panel_window));
  move_to(main_view_window, x, y);
  ASSERT_EQ(cursor(), aim_cursor);
  ASSERT_EQ(custom_cursor_set, aim_case);
  // Into the group panel's caption band: the plain arrow.
  move_to(window_handle(group_panel_window), 40, 5);
  EXPECT_EQ(cursor(), plain_arrow);
  // Back onto the same enemy, then onto the band below the map.
  move_to(main_view_window, x, y);
  EXPECT_EQ(cursor(), aim_cursor);
  EXPECT_EQ(custom_cursor_set, aim_case);
  EXPECT_EQ(hinted_unit, enemy);
  ASSERT_GT(view_client_height - 5, view_height + 10);
  move_to(main_view_window, x, view_height + 10);
  EXPECT_EQ(cursor(), game_arrow);
}

}  // namespace
