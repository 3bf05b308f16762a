// The group panel: its cells by layout and member count, the indicators'
// rules, and the window as a player meets it on level 3.
#include "panels_fixture.h"

#include <algorithm>
#include <set>

#include "app/control_state.h"
#include "app/control_table.h"
#include "app/main_windows.h"
#include "movement/player_orders.h"
#include "ui/centre_view.h"
#include "ui/game_screen.h"
#include "ui/group_panel.h"
#include "ui/group_panel_layout.h"
#include "ui/group_panel_members.h"
#include "ui/group_panel_pictures.h"
#include "ui/panel_openers.h"
#include "ui/selection.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

TEST(GroupPanelLayout, SizeGridAndPlaceOfEveryMember) {
  struct Case {
    int layout, n;
    int columns, rows, width, height;
    std::vector<panel_point> cells;  // member k's cell
  } cases[] = {
      {0, 1, 1, 1, 144, 72, {{0, 0}}},
      {0, 4, 1, 4, 144, 288, {{0, 0}, {0, 72}, {0, 144}, {0, 216}}},
      {0, 5, 1, 5, 144, 360, {{0, 0}, {0, 72}, {0, 144}, {0, 216}, {0, 288}}},
      {1, 1, 1, 1, 88, 144, {{0, 0}}},
      {1, 4, 4, 1, 352, 144, {{0, 0}, {88, 0}, {176, 0}, {264, 0}}},
      {1, 5, 5, 1, 440, 144, {{0, 0}, {88, 0}, {176, 0}, {264, 0}, {352, 0}}},
      // One member in the two-column layouts: a single cell.
      {2, 1, 1, 1, 144, 72, {{0, 0}}},
      {2, 4, 2, 2, 288, 144, {{0, 0}, {0, 72}, {144, 0}, {144, 72}}},
      // Five fill the first column first: 0..2, then 3..4.
      {2, 5, 2, 3, 288, 216, {{0, 0}, {0, 72}, {0, 144}, {144, 0}, {144, 72}}},
      {3, 1, 1, 1, 88, 144, {{0, 0}}},
      {3, 4, 2, 2, 176, 288, {{0, 0}, {0, 144}, {88, 0}, {88, 144}}},
      {3, 5, 3, 2, 264, 288, {{0, 0}, {0, 144}, {88, 0}, {88, 144}, {176, 0}}},
      // A layout byte out of range reads as layout 0.
      {7, 4, 1, 4, 144, 288, {{0, 0}, {0, 72}, {0, 144}, {0, 216}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.layout) + " x " + std::to_string(c.n));
    const group_panel_geometry g = group_panel_geometry_for(c.layout, c.n);
    EXPECT_EQ(g.columns, c.columns);
    EXPECT_EQ(g.rows, c.rows);
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    for (int k = 0; k < c.n; ++k) {
      const panel_point o = group_cell_origin(g, k);
      EXPECT_EQ(o.x, c.cells[std::size_t(k)].x) << k;
      EXPECT_EQ(o.y, c.cells[std::size_t(k)].y) << k;
    }
  }
}

TEST(GroupPanelIndicators, HeartRowsActivityIconsAndGauges) {
  struct Heart {
    int health, maximum, rows;
  } hearts[] = {{0, 0, 0},
                {50, 100, 14},
                {1, 100, 27},
                {100, 100, 0},
                // Out of range: never past the empty heart, never above the full one.
                {-5, 100, 27},
                {150, 100, 0},
                {-32768, 1, 27}};
  for (const Heart& h : hearts) EXPECT_EQ(heart_empty_rows(h.health, h.maximum), h.rows) << h.health;

  struct Activity {
    int action, weapon, melee, frame;
  } icons[] = {{0, 1, 1, 0}, {2, 0, 0, 2}, {3, 1, 0, 7}, {3, 2, 0, 6}, {3, 3, 0, 5},  {3, 4, 0, 3},
               {3, 5, 0, 4}, {3, 7, 0, 3}, {3, 6, 0, 0}, {3, 8, 0, 0}, {4, 0, 1, 8},  {4, 0, 7, 14},
               {4, 0, 8, 0}, {4, 0, 0, 0}, {1, 0, 0, 1}, {9, 0, 0, 1}, {255, 0, 0, 1}};
  for (const Activity& a : icons) EXPECT_EQ(activity_frame(a.action, a.weapon, a.melee), a.frame) << a.action;

  struct Gauge {
    int fire, weapon, percent, frame;
  } gauges[] = {{1, 0, 0, 0},   {1, 5, 20, 5}, {1, 1, 40, 10}, {1, 2, 60, 15}, {1, 3, 80, 19},
                {0, 3, 80, 39}, {0, 0, 0, 20}, {0, 6, 20, 21}, {1, 1, 50, -1}, {1, 1, 100, -1}};
  for (const Gauge& g : gauges) EXPECT_EQ(reload_gauge_frame(g.fire, g.weapon, g.percent), g.frame) << g.percent;
}

TEST(GroupPanelIndicators, ReloadPercentFromTheMembersOwnCounter) {
  struct Case {
    int store, training, counter, percent;
  } cases[] = {
      {30, 30, 50, 0},  // no span: nothing to reload
      {30, 10, 0, 0},   {30, 10, 4, 20},  {30, 10, 10, 40},
      {30, 10, 19, 80}, {30, 10, 20, 80},  // a full counter shows the last frame
      {30, 10, 40, 0},                     // beyond 100
      {10, 30, 5, 0},                      // a negative span
      {30, 10, 255, 0},                    // 1275 as a signed byte is -5
  };
  for (const Case& c : cases) {
    unit_record& u = unit_table[5];
    u.shooting_store = std::int8_t(c.store);
    u.shooting_training = std::int8_t(c.training);
    u.firing_step = std::uint8_t(c.counter);
    EXPECT_EQ(member_reload_percent(5), c.percent) << c.counter;
  }
  EXPECT_EQ(member_reload_percent(150), 0);
  EXPECT_EQ(member_reload_percent(-1), 0);
}

class GroupPanel : public PanelsProgram {
 protected:
  void SetUp() override {
    PanelsProgram::SetUp();
    sheet_heart = gen::panel_picture("vgk/heart.vgk");
    sheet_mode = gen::panel_picture("vgk/mode.vgk");
    sheet_reload = gen::panel_picture("vgk/reload.vgk");
    sheet_grey = gen::panel_picture("vgk/grreload.vgk");
    sheet_cover = gen::panel_picture("vgk/minicave.vgk");
  }
  // Level 3's party is slots 0 to 3; slots 4 to 7 wait absent and 8 to 11
  // are allies. n members: the first n of those twelve, present and own.
  static void make_members(int n) {
    if (people_count < n) people_count = n;
    for (int s = 0; s < std::max(12, n); ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      u.status = s < n ? 0 : 1;
      u.side = 0;
      u.selected = 0;
      u.task = 0;
      u.hidden = 0;
      u.is_object = 0;
      u.roster_id = std::uint8_t(s < 4 ? u.roster_id : 10 + s);
      if (s >= 4) {
        u.x = unit_table[0].x;
        u.y = unit_table[0].y;
        u.cell = unit_table[0].cell;
      }
    }
  }
  static void open_panel(int layout, int n) {
    character_screen_layout = std::uint8_t(layout);
    make_members(n);
    reopen(1, open_group_panel);
  }
  static panel_point cell(int k) {
    return group_cell_origin(group_panel_geometry_for(character_screen_layout, party_member_count), k);
  }
  static const group_cell_places& places() {
    return group_cell_places_for(group_panel_geometry_for(character_screen_layout, 1).vertical);
  }
  static int control_x(int id) { return control_at(find_control(1, id)).x; }
  static int control_y(int id) { return control_at(find_control(1, id)).y - caption_height; }

  std::vector<std::uint8_t> sheet_heart, sheet_mode, sheet_reload, sheet_grey, sheet_cover;
};

TEST_F(GroupPanel, EveryLayoutSizesTheWindowAndPlacesEachMembersControls) {
  for (int layout = 0; layout < 4; ++layout)
    for (int n : {1, 4, 5}) {
      SCOPED_TRACE(std::to_string(layout) + " x " + std::to_string(n));
      open_panel(layout, n);
      ASSERT_TRUE(window_exists(1));
      ASSERT_EQ(party_member_count, n);
      const group_panel_geometry g = group_panel_geometry_for(layout, n);
      EXPECT_EQ(surface_width(1), g.width);
      EXPECT_EQ(surface_height(1), g.height + caption_height);
      EXPECT_STREQ(floating_windows[1].title.data(), "GROUPE");
      EXPECT_EQ(window_open_flags[1], 1);
      for (int k = 0; k < n; ++k) {
        const panel_point o = cell(k);
        EXPECT_EQ(control_x(50 + k), o.x + places().fire_button.x) << k;
        EXPECT_EQ(control_y(50 + k), o.y + places().fire_button.y) << k;
        EXPECT_EQ(control_x(60 + k), o.x + places().follow_button.x) << k;
        EXPECT_EQ(control_y(2 * k + 1), o.y + places().portrait.y) << k;
        // Members are not selected: their grey heads.
        const int roster = unit_table[std::size_t(party_member_list[std::size_t(k)])].roster_id;
        EXPECT_TRUE(shows_frame(1, o.x + places().portrait.x, o.y + places().portrait.y,
                                std::vector<std::uint8_t>(portrait_sheet.begin(), portrait_sheet.end()), 63 + roster,
                                portrait_width, portrait_height));
      }
      EXPECT_EQ(find_control(1, 50 + n), 0);
    }
}

// Past the tenth member the ids 50 + k and 2k + 1 would reach other
// members' buttons: every member of a large party gets its own three.
TEST_F(GroupPanel, EveryMemberOfALargePartyGetsItsOwnControls) {
  const int n = 30;
  open_panel(3, n);
  ASSERT_EQ(party_member_count, n);
  std::set<int> ids;
  for (int k = 0; k < n; ++k)
    for (member_control c : {member_control::fire, member_control::follow, member_control::portrait}) {
      const int id = group_member_control_id(c, k);
      EXPECT_TRUE(ids.insert(id).second) << id;
      EXPECT_NE(find_control(1, id), 0) << k;
    }
  EXPECT_EQ(group_member_control_id(member_control::fire, 5), 50 + 5);
  EXPECT_EQ(group_member_control_id(member_control::follow, 9), 60 + 9);
  EXPECT_EQ(group_member_control_id(member_control::portrait, 9), 2 * 9 + 1);
  // Each control reaches its own member: member 12's auto-fire, member
  // 27's portrait (2 x 27 + 1 = 55 is member 5's auto-fire alone).
  game_running = 1;
  const auto event = [](member_control c, int k, int e) {
    group_panel_input(find_control(1, group_member_control_id(c, k)), group_member_control_id(c, k), e);
  };
  for (int k : {2, 5, 12}) unit_table[std::size_t(party_member_list[std::size_t(k)])].fire_at_will = 0;
  event(member_control::fire, 12, 2);
  EXPECT_EQ(unit_table[std::size_t(party_member_list[12])].fire_at_will, 1);
  EXPECT_EQ(unit_table[std::size_t(party_member_list[2])].fire_at_will, 0);
  event(member_control::portrait, 27, 6);
  EXPECT_EQ(selected_unit, party_member_list[27]);
  EXPECT_EQ(unit_table[std::size_t(party_member_list[5])].fire_at_will, 0);
  event(member_control::follow, 20, 2);
  EXPECT_EQ(followed_unit, party_member_list[20]);
  // The last member's cell shows its heart like the first's.
  EXPECT_TRUE(shows_frame(1, cell(n - 1).x + 12, cell(n - 1).y + 77, sheet_heart, 0, 30, 27));
}

TEST_F(GroupPanel, HeartsEmptyWithLostHealth) {
  open_panel(0, 4);
  struct Case {
    int health, maximum, rows;
  } cases[] = {{100, 100, 0}, {50, 100, 14}, {1, 100, 27}, {0, 0, 0}, {-5, 100, 27}};
  for (const Case& c : cases) {
    unit_record& u = unit_table[1];
    u.health = std::int16_t(c.health);
    u.max_health = std::int16_t(c.maximum);
    draw_member_health(1);
    const int x = cell(1).x + 70, y = cell(1).y + 6;
    EXPECT_TRUE(shows_frame(1, x, y, sheet_heart, 1, 30, 27, c.rows)) << c.health;
    std::vector<std::uint8_t> lower(sheet_heart.begin() + 30 * c.rows, sheet_heart.begin() + 30 * 27);
    EXPECT_TRUE(shows_frame(1, x, y + c.rows, lower, 0, 30, 27 - c.rows)) << c.health;
  }
}

TEST_F(GroupPanel, ActivityAndGaugesAndTheAutoFireButton) {
  open_panel(0, 4);
  unit_record& u = unit_table[2];
  u.action = 3;
  u.weapon_kind = 2;
  draw_member_activity(2);
  EXPECT_TRUE(shows_frame(1, cell(2).x + 107, cell(2).y + 6, sheet_mode, 6, 30, 26));
  u.fire_at_will = 1;
  draw_member_reload(2, 40);
  const int gx = cell(2).x + 70, gy = cell(2).y + 38;
  EXPECT_TRUE(shows_frame(1, gx, gy, sheet_reload, 4 * 3 + 2, 67, 27));
  // A percent that names no gauge draws nothing.
  draw_member_reload(2, 50);
  EXPECT_TRUE(shows_frame(1, gx, gy, sheet_reload, 4 * 3 + 2, 67, 27));
  // The button switches the member to the grey gauges at once. It changes
  // only how he fires, as the orders menu's fire settings do: the walk the
  // player ordered him and his standing order go on.
  u.shooting_store = u.shooting_training = 0;
  u.order_code = 10;
  u.target_cell = u.cell + 3;
  note_move_order(2);
  click_in(1, cell(2).x + 68 + 5, caption_height + cell(2).y + 36 + 5);
  EXPECT_EQ(u.fire_at_will, 0);
  EXPECT_EQ(u.order_code, 10);
  EXPECT_EQ(move_order_goal(2), u.cell + 3);
  EXPECT_TRUE(shows_frame(1, gx, gy, sheet_grey, 4 * 3, 67, 27));
  click_in(1, cell(2).x + 68 + 5, caption_height + cell(2).y + 36 + 5);
  EXPECT_EQ(u.fire_at_will, 1);
  EXPECT_TRUE(shows_frame(1, gx, gy, sheet_reload, 4 * 3, 67, 27));
  // Not for a member no order may pick.
  u.is_object = 1;
  click_in(1, cell(2).x + 68 + 5, caption_height + cell(2).y + 36 + 5);
  EXPECT_EQ(u.fire_at_will, 1);
}

TEST_F(GroupPanel, PortraitClicksSelectAndShowTheCharacter) {
  open_panel(0, 4);
  const int unit = party_member_list[1];
  const panel_point o = cell(1);
  click_in(1, o.x + 20, caption_height + o.y + 20);
  EXPECT_EQ(selected_unit, unit);
  EXPECT_EQ(unit_table[std::size_t(unit)].selected, 1);
  // The frames were drawn again: the selected member in colour.
  const int roster = unit_table[std::size_t(unit)].roster_id;
  EXPECT_TRUE(shows_frame(1, o.x + 9, o.y + 6, std::vector<std::uint8_t>(portrait_sheet.begin(), portrait_sheet.end()),
                          roster, portrait_width, portrait_height));
  // A right click shows the member in the character window.
  character_window_unit = 0;
  calls.clear();
  const int other = party_member_list[3];
  click_in(1, cell(3).x + 20, caption_height + cell(3).y + 20, true);
  EXPECT_EQ(character_window_unit, other);
  EXPECT_EQ(called("open_character_window(" + std::to_string(other) + ")"), 1);
  // A hidden member is not selected.
  unit_table[std::size_t(party_member_list[2])].hidden = 1;
  click_in(1, cell(2).x + 20, caption_height + cell(2).y + 20);
  EXPECT_EQ(selected_unit, unit);
}

// A member selected and then let go shows what the panel painted afresh
// shows: no trace of the selection's frame stays round the grey portrait.
TEST_F(GroupPanel, AMemberLetGoLooksAsThePanelPaintedAfresh) {
  for (int layout : {0, 3}) {  // cells in a row, and in columns (narrow enough for the desktop)
    open_panel(layout, 4);
    const panel_point o = cell(1);
    const bool vertical = group_panel_geometry_for(layout, 4).vertical;
    const int w = vertical ? 88 : 66, h = vertical ? 72 : 68;
    click_in(1, o.x + 20, caption_height + o.y + 20);
    ASSERT_EQ(unit_table[std::size_t(party_member_list[1])].selected, 1);
    click_in(1, cell(2).x + 20, caption_height + cell(2).y + 20);
    ASSERT_EQ(unit_table[std::size_t(party_member_list[1])].selected, 0);
    std::vector<std::uint16_t> let_go;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) let_go.push_back(pixel(1, o.x + x, o.y + y));
    reopen(1, open_group_panel);
    int differ = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) differ += pixel(1, o.x + x, o.y + y) != let_go[std::size_t(y * w + x)] ? 1 : 0;
    EXPECT_EQ(differ, 0) << "layout " << layout;
  }
}

TEST_F(GroupPanel, FollowMeCentresOnlyWithTheOption) {
  open_panel(0, 4);
  const int unit = party_member_list[0];
  unit_record& u = unit_table[std::size_t(unit)];
  // In the middle of the map, 4 cells in from the view's left and top.
  u.x = map_width / 2 * 25;
  u.y = map_height / 2 * 25;
  for (int option : {0, 1}) {
    SCOPED_TRACE(option);
    centre_on_select_option = std::uint8_t(option);
    scroll_x = u.x / 25 - 4;
    scroll_y = u.y / 25 - 4;
    const int before_x = scroll_x, before_y = scroll_y;
    followed_unit = -1;
    release_control(1, 60, 0);  // a radio button already down takes no click
    click_in(1, cell(0).x + 104 + 1, caption_height + cell(0).y + 4 + 1);
    EXPECT_EQ(followed_unit, unit);
    if (option == 0) {
      EXPECT_EQ(scroll_x, before_x);
      EXPECT_EQ(scroll_y, before_y);
    } else {
      EXPECT_EQ(scroll_x, u.x / 25 - view_cols / 2);
      EXPECT_EQ(scroll_y, u.y / 25 - view_rows / 2);
    }
  }
  // The button stays down on reopening for the followed member.
  reopen(1, open_group_panel);
  EXPECT_EQ(is_control_pressed(1, 60), 1);
}

TEST_F(GroupPanel, AMemberOnTheOtherLayerShowsTheCover) {
  open_panel(0, 4);
  unit_table[3].hidden = 1;
  underground = 0;
  draw_group_panel_frames();
  EXPECT_TRUE(shows_frame(1, cell(3).x + 9, cell(3).y + 6, sheet_cover, 0, 54, 60));
  underground = 1;
  draw_group_panel_frames();
  EXPECT_TRUE(shows_frame(1, cell(3).x + 9, cell(3).y + 6, sheet_cover, 1, 54, 60));
  underground = 0;
}

TEST_F(GroupPanel, NothingIsDrawnWhilePausedOrWithoutTheWindow) {
  open_panel(0, 4);
  unit_table[1].health = 1;
  unit_table[1].max_health = 100;
  game_paused = 1;
  draw_member_health(1);
  game_paused = 0;
  EXPECT_TRUE(shows_frame(1, cell(1).x + 70, cell(1).y + 6, sheet_heart, 0, 30, 27));
  close_floating_window(1, 1);
  draw_member_health(1);
  draw_member_activity(1);
  draw_member_reload(1, 20);
  draw_group_panel_frames();
  EXPECT_FALSE(window_exists(1));
  // A unit that is no member draws nothing.
  open_panel(0, 4);
  draw_member_health(40);
  draw_member_health(150);
  draw_member_health(-1);
}

TEST_F(GroupPanel, ThePaintKeepsTheCellsOfTheLastBuild) {
  // A joiner in slot 1 is no member: the cells hold 0, 2 and 3.
  make_members(4);
  unit_table[1].task = 53;
  reopen(1, open_group_panel);
  ASSERT_EQ(party_member_count, 3);
  ASSERT_EQ(party_member_list[1], 2);
  redraw_floating_window(1, 1);
  const std::vector<std::uint8_t> faces(portrait_sheet.begin(), portrait_sheet.end());
  EXPECT_TRUE(shows_frame(1, cell(1).x + 9, cell(1).y + 6, faces, 63 + unit_table[2].roster_id, 54, 60));
  EXPECT_TRUE(shows_frame(1, cell(2).x + 9, cell(2).y + 6, faces, 63 + unit_table[3].roster_id, 54, 60));
}

TEST_F(GroupPanel, RosterIdsWithoutAPortrait) {
  make_members(4);
  unit_table[1].roster_id = 55;   // no grey head: the colour one
  unit_table[2].roster_id = 99;   // none
  unit_table[3].roster_id = 255;  // none
  reopen(1, open_group_panel);
  const std::vector<std::uint8_t> faces(portrait_sheet.begin(), portrait_sheet.end());
  EXPECT_TRUE(shows_frame(1, cell(1).x + 9, cell(1).y + 6, faces, 55, 54, 60));
  EXPECT_EQ(panel_portrait_frame(99, true), -1);
  EXPECT_EQ(panel_portrait_frame(255, false), -1);
  EXPECT_EQ(panel_portrait_frame(48, false), 63 + 48);
  EXPECT_EQ(panel_portrait_frame(49, false), 49);
}

}  // namespace
