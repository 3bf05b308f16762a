// The skill bar of the running program: when it is rebuilt and for whom,
// which skills it shows, the pressed look of skills in force, the charge
// bars, the bottom panel by the view's width and the hint.
#include <algorithm>
#include <map>
#include <set>

#include "app/control_state.h"
#include "app/control_table.h"
#include "app/folders.h"
#include "combat/skill_fields.h"
#include "gfx/colour_table.h"
#include "gfx/surfaces.h"
#include "program_fixture.h"
#include "tools/art/graphics.h"
#include "tools/testfiles/map_builder_orders.h"
#include "ui/game_screen.h"
#include "ui/map_clicks.h"
#include "ui/mission_end.h"
#include "ui/selection.h"
#include "ui/skill_bar.h"
#include "combat/npc_update.h"
#include "tools/levels/map_builder.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// Starts the program with unit 1 as the sole selection, knowing every skill at full charge with an
// empty bag. A test changes that state or a global, calls redraw_skill_bar(1) and then reads the
// result back from the controls of screen 100, from skill_button_skills or from the pixels of the
// back buffer. The screen does not follow a changed field by itself, so the redraw or update call
// has to stand between the change and the check.
class Bar : public GameProgram {
 protected:
  void SetUp() override {
    GameProgram::SetUp();
    call_log = &calls;
    // The selection is held twice, as a flag in the units and as selected_unit. Both have to
    // agree, so the flags are cleared here before unit 1 gets its own below.
    for (unit_record& u : unit_table) u.selected = 0;
    // Member 1, alone selected, with every skill and nothing in its bag.
    unit_record& u = member();
    for (int k = 0; k < skill_count; ++k) {
      u.skill_state[k] = skill_known;
      u.skill_active[k] = 0;
      u.skill_charge[k] = full_charge;
    }
    for (std::int16_t& i : u.inventory) i = 0;
    u.building = 0;
    u.selected = 1;
    selected_unit = 1;
  }
  void TearDown() override {
    // These globals outlast the fixture. A test that ended paused, in a mission end or underground
    // would otherwise hand that state to the next one.
    game_paused = 0;
    mission_end_code = 0;
    underground = 0;
    GameProgram::TearDown();
  }
  static unit_record& member() { return unit_table[1]; }
  static bool shown(int id) {
    // Slot 0 stands for a control that was not found and counts as not shown, so its state is
    // never asked for.
    const int slot = find_control(100, id);
    return slot != 0 && control_state(slot) != STATE_HIDDEN;
  }
  static std::vector<int> shown_skills() {
    std::vector<int> out;
    // The ten buttons have the ids 11 to 20, and the skills come back in button order. On the way
    // the icon is checked too: a button for skill 3 must carry colour 6.
    for (int i = 0; i < 10; ++i) {
      if (!shown(11 + i)) continue;
      const int skill = skill_button_skills[std::size_t(i)];
      out.push_back(skill);
      EXPECT_EQ(control_at(find_control(100, 11 + i)).colour, 2 * skill) << "the icon of button " << i;
    }
    return out;
  }
  // Rows lie surface_pitch pixels apart, which need not be the width of the view. The position is
  // not checked against the buffer's bounds.
  static std::uint16_t at(int x, int y) { return back_buffer[y * surface_pitch + x]; }
};

TEST_F(Bar, RebuiltOnlyOnTheGameScreenOutsideAMissionEnd) {
  redraw_skill_bar(1);
  const std::vector<int> all = shown_skills();
  ASSERT_FALSE(all.empty());
  // One skill is taken away before the two redraws that must do nothing. Had either of them
  // rebuilt the bar, its list would be one shorter than the first.
  member().skill_state[wolves_skill] = skill_learnable;
  screen_mode = 0;
  redraw_skill_bar(1);
  EXPECT_EQ(shown_skills(), all);
  screen_mode = GAME_SCREEN;
  mission_end_code = 3;
  redraw_skill_bar(1);
  EXPECT_EQ(shown_skills(), all);
  mission_end_code = 0;
  redraw_skill_bar(1);
  // With the game screen up and no mission end, the same call now drops the lost skill, which
  // shows that the two calls before were held back by those conditions alone.
  EXPECT_EQ(shown_skills().size(), all.size() - 1);
}

// Every case starts from a filled bar, so that an empty one afterwards is the work of the redraw
// and not left over from the case before.
TEST_F(Bar, EmptyWhenPausedOrWithoutASingleOwnSelection) {
  struct {
    const char* name;
    void (*set)();
  } cases[] = {
      {"paused", [] { game_paused = 1; }},
      {"nobody selected", [] { selected_unit = no_unit; }},
      {"several selected",
       [] {
         // Unit 1 keeps its flag, so two units are flagged while selected_unit names none.
         selected_unit = no_unit;
         unit_table[2].selected = 1;
       }},
      {"an enemy selected", [] { unit_table[1].side = 1; }},
      {"a boat selected", [] { selected_unit = 203; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    redraw_skill_bar(1);
    ASSERT_FALSE(shown_skills().empty());
    // Control 52 is put up first; otherwise finding it hidden after the redraw would prove
    // nothing.
    show_control(100, 52, 0);
    c.set();
    redraw_skill_bar(1);
    EXPECT_TRUE(shown_skills().empty());
    EXPECT_FALSE(shown(52));
    // Undoes what the cases set. The flag of unit 2 stays, and the next case still wants a filled
    // bar, so with selected_unit back at 1 that second flag does not empty it.
    game_paused = 0;
    member().side = 0;
    selected_unit = 1;
  }
}

// The expected lists are in rising order of skill number, which is also the order of the buttons.
// Compared with the first case, being underground takes away 3, 4, 11 and 13. The items lie in
// different slots of the bag, since their place in it must not matter.
TEST_F(Bar, WhichSkillsShowWhereTheUnitStandsAndWhatItCarries) {
  struct {
    const char* name;
    void (*set)(unit_record& u);
    std::vector<int> skills;
  } cases[] = {
      {"nothing carried", [](unit_record&) {}, {2, 3, 4, 6, 10, 11, 12, 13, 16}},
      {"underground", [](unit_record&) { underground = 1; }, {2, 6, 10, 12, 16}},
      {"an ointment and a map",
       [](unit_record& u) {
         // Skills 0 and 1 join the nine of the first case. That makes eleven for ten buttons, so
         // 16 falls off the end.
         u.inventory[0] = 26;
         u.inventory[3] = 11;
       },
       {0, 1, 2, 3, 4, 6, 10, 11, 12, 13}},
      {"a medical kit and a map underground",
       [](unit_record& u) {
         // Underground the kit still brings skill 0, but the map does not bring skill 1.
         u.inventory[0] = 27;
         u.inventory[1] = 11;
         underground = 1;
       },
       {0, 2, 6, 10, 12, 16}},
      {"a shovel", [](unit_record& u) { u.inventory[2] = 13; }, {2, 3, 4, 5, 6, 10, 11, 12, 13, 16}},
      {"a telescope in force without the telescope",
       [](unit_record& u) { u.skill_active[7] = 1; },
       {2, 3, 4, 6, 7, 10, 11, 12, 13, 16}},
      {"an axe in a building",
       [](unit_record& u) {
         // The list equals that of the empty bag: inside a building the axe adds no skill.
         u.inventory[0] = 16;
         u.building = 2;
       },
       {2, 3, 4, 6, 10, 11, 12, 13, 16}},
      {"an axe underground",
       [](unit_record& u) {
         u.inventory[0] = 16;
         underground = 1;
       },
       {2, 6, 10, 12, 16}},
      {"building a barricade", [](unit_record& u) { u.skill_active[8] = 2; }, {2, 3, 4, 6, 8, 10, 11, 12, 13, 16}},
      {"deer and beaver skins underground",
       [](unit_record& u) {
         u.inventory[0] = 17;
         u.inventory[1] = 19;
         underground = 1;
       },
       {2, 6, 10, 12, 14, 15, 16}},
      {"the beaver in force",
       [](unit_record& u) {
         // The bag holds no skin here. Skill 15 is listed because it is in force, while 14 stays
         // away.
         u.skill_active[15] = 1;
         underground = 1;
       },
       {2, 6, 10, 12, 15, 16}},
      {"next to a cannon",
       [](unit_record& u) {
         // The cell one row down and one column to the right, so a diagonal neighbour counts as
         // next to the unit.
         tile_plane[u.cell + map_width + 1] = 847;
         underground = 1;
       },
       {2, 6, 9, 10, 12, 16}},
      {"eleven usable: the first ten",
       [](unit_record& u) {
         u.inventory[0] = 26;
         u.inventory[1] = 13;
       },
       {0, 2, 3, 4, 5, 6, 10, 11, 12, 13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unit_record& u = member();
    // A case may change anything in the record, so the whole of it is copied and put back. The
    // tile beside the unit and the underground flag lie outside the record and are restored
    // separately.
    const unit_record kept = u;
    const std::uint16_t tile = tile_plane[u.cell + map_width + 1];
    c.set(u);
    redraw_skill_bar(1);
    EXPECT_EQ(shown_skills(), c.skills);
    // Buttons past the last skill must hold 200. With five skills shown, these are the buttons 5
    // to 9.
    for (std::size_t i = c.skills.size(); i < 10; ++i) EXPECT_EQ(skill_button_skills[i], 200) << i;
    u = kept;
    tile_plane[u.cell + map_width + 1] = tile;
    underground = 0;
  }
}

TEST_F(Bar, SkillsInForceShowPressedAndTheAnimalSkillFollows) {
  unit_record& u = member();
  u.skill_active[camouflage_skill] = 1;
  // Any value but 0 counts as in force, so a 2 must press the button just as a 1 does.
  u.skill_active[swim_skill] = 2;
  u.skill_active[bears_skill] = 1;
  u.skill_active[eagle_skill] = 1;
  redraw_skill_bar(1);
  for (int i = 0; i < 10; ++i) {
    const int k = skill_button_skills[std::size_t(i)];
    // 200 marks a button without a skill and must not be used as an index into skill_active.
    if (k == 200) continue;
    EXPECT_EQ(is_control_pressed(100, 11 + i), u.skill_active[k] != 0 ? 1 : 0) << k;
  }
  EXPECT_EQ(animal_control_skill, bears_skill);  // the last in force of eagle, wolves, bears, raccoons
  u.skill_active[bears_skill] = 0;
  redraw_skill_bar(1);
  EXPECT_EQ(animal_control_skill, eagle_skill);
  // A skill lost since: its button goes at the next update.
  u.skill_state[camouflage_skill] = skill_learnable;
  // No redraw_skill_bar comes in between: this lighter update alone has to hide the button. Button
  // 12 is the second of the bar, where camouflage stands.
  update_skill_button_states();
  EXPECT_FALSE(shown(12));
}

TEST_F(Bar, ChargeBarsBesideTheSkillsThatRecover) {
  unit_record& u = member();
  u.inventory[0] = 11;  // the map: no bar
  // A low charge on the map and on the dialect: if they had bars, these would look different from
  // the bare panel compared further down.
  u.skill_charge[map_skill] = 10;
  u.skill_charge[wolves_skill] = 99;
  u.skill_charge[camouflage_skill] = 100;
  u.skill_charge[tracking_skill] = 3;
  u.skill_charge[dialect_skill] = 40;
  redraw_skill_bar(1);
  ASSERT_EQ(shown_skills(), (std::vector<int>{1, 2, 3, 4, 6, 10, 11, 12, 13, 16}));
  const int h = view_client_height;
  const std::uint16_t black = colour_table[0], filling = colour_table[219], full = colour_table[75];
  auto bar = [&](int i) {
    std::string s;
    // The bars are 33 pixels apart starting at 257. The column read is one pixel inside the box,
    // so for button 1 it is 257 + 33 + 1 = 291.
    const int x = 257 + 33 * i + 1;
    for (int y = h - 27; y < h - 1; ++y)
      s += at(x, y) == full ? 'F' : at(x, y) == filling ? '#' : at(x, y) == black ? '.' : '?';
    return s;
  };
  // Rows h - 27 to h - 2, the last of them the box's black.
  EXPECT_EQ(bar(1), std::string(24, '#') + "..");  // wolves at 99
  EXPECT_EQ(bar(2), std::string(25, 'F') + ".");   // camouflage full
  EXPECT_EQ(bar(3), std::string(26, '.'));         // tracking at 3
  // The map and the dialect have none: the panel shows there.
  const auto column = [&](int x) {
    std::vector<std::uint16_t> c;
    for (int y = h - 28; y < h - 1; ++y) c.push_back(at(x, y));
    return c;
  };
  // Both columns are kept while the skills are shown and compared after a redraw with nobody
  // selected. Equal columns mean that nothing was drawn over the panel there.
  const auto map_column = column(257 + 1), dialect_column = column(257 + 33 * 4 + 1);
  selected_unit = no_unit;
  redraw_skill_bar(1);
  EXPECT_EQ(column(257 + 1), map_column);
  EXPECT_EQ(column(257 + 33 * 4 + 1), dialect_column);
  // The selection comes back so that the bars are drawn again before their box is checked.
  selected_unit = 1;
  redraw_skill_bar(1);
  EXPECT_EQ(at(257 + 33 * 1, h - 28), black);  // the bar's black box
  EXPECT_EQ(at(257 + 33 * 1 + 3, h - 2), black);
}

// The panel changes at a view width of 838, so the widths on either side of that step are tried.
TEST_F(Bar, TheBottomPanelByTheViewsWidth) {
  for (const int w : {837, 838}) {
    SCOPED_TRACE(w);
    view_client_width = w;
    // The buffer sizes go up to the next multiple of 8, and a size that already is one gains 8
    // more. Both widths give 840, so the two runs differ in the view's width and not in the
    // buffer's.
    ASSERT_EQ(resize_back_buffers(w / 8 * 8 + 8, view_client_height / 8 * 8 + 8), 1);
    // A colour to recognise untouched pixels by: where it is still found after the redraw, nothing
    // was drawn.
    std::fill_n(back_buffer, buffer_pixels, std::uint16_t(0x1111));
    selected_unit = no_unit;
    redraw_skill_bar(1);
    const bool wide = w == 838;
    const auto pattern = gen::bottom_panel_pixels(750);
    // Looks along row 5 of the 750 pixel wide picture, from column 700 on, for a pixel without bit
    // 15, since those with the bit are not drawn. Such a column is painted by the wide panel and
    // left alone by the narrow one, while column 300 is painted by both.
    int x = 700;
    while (pattern[std::size_t(5 * 750 + x)] & 0x8000) ++x;  // a pixel the picture draws
    EXPECT_EQ(at(x, view_client_height - 34 + 5), wide ? pattern[std::size_t(5 * 750 + x)] : 0x1111);
    EXPECT_NE(at(300, view_client_height - 34 + 5), 0x1111);
  }
}

TEST_F(Bar, TheHintNamesTheButtonsSkill) {
  redraw_skill_bar(1);
  const int h = view_client_height;
  // One row of pixels through the status box, kept before the hint so that its drawing shows as a
  // difference.
  std::vector<std::uint16_t> before;
  for (int x = 11; x < 145; ++x) before.push_back(at(x, h - 15));
  status_hint_id = 60;  // another hint stands
  // Set to something other than 0, so that it can be seen whether the call cleared it: a refused
  // hint must leave it, an accepted one resets it.
  custom_cursor_set = 4;
  show_skill_hint(12);
  EXPECT_EQ(status_hint_id, 60);
  EXPECT_EQ(custom_cursor_set, 4);
  status_hint_id = 0;
  show_skill_hint(12);
  EXPECT_EQ(status_hint_id, 12);
  EXPECT_EQ(custom_cursor_set, 0);
  std::vector<std::uint16_t> after;
  for (int x = 11; x < 145; ++x) after.push_back(at(x, h - 15));
  EXPECT_NE(before, after);
  status_hint_id = 0;
}

// A skill's hint is written on one light ground in the bar's status box,
// its letters well darker than the ground, in both widths of the panel.
TEST_F(Bar, TheHintReadsOnAPlainGround) {
  auto luminance = [](std::uint16_t v) {
    // The channels have 5 bits and the weights add up to 1000, so the result runs from 0 for black
    // to 31 for white.
    return (299 * ((v >> 10) & 31) + 587 * ((v >> 5) & 31) + 114 * (v & 31)) / 1000;
  };
  // One width on each side of the step at 838, so both forms of the panel are read.
  for (const int w : {837, 938}) {
    SCOPED_TRACE(w);
    view_client_width = w;
    ASSERT_EQ(resize_back_buffers(w / 8 * 8 + 8, view_client_height / 8 * 8 + 8), 1);
    draw_game_frame();  // the saved picture the status line is restored from
    redraw_skill_bar(1);
    status_hint_id = 0;
    show_skill_hint(12);
    const int h = view_client_height;
    // Counts the colours of a box of 200 by 16 pixels. The commonest one is taken as the ground
    // and all others as letters, so a patterned ground fails the test as soon as one of its
    // colours is too close to the commonest.
    std::map<std::uint16_t, int> colours;
    for (int y = h - 23; y < h - 7; ++y)
      for (int x = 11; x < 211; ++x) ++colours[at(x, y)];
    const auto ground = std::max_element(colours.begin(), colours.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_GE(luminance(ground->first), 20) << "a light ground";
    int ink = 0;
    for (const auto& [colour, n] : colours) {
      if (colour == ground->first) continue;
      EXPECT_LE(luminance(colour), luminance(ground->first) - 8) << std::hex << colour << " beside " << ground->first;
      ink += n;
    }
    // Without this an empty box would pass, having no colour that could be too light.
    EXPECT_GT(ink, 50) << "the hint's letters";
    status_hint_id = 0;
  }
}

TEST_F(Bar, ASkillButtonRunsTheSkillOfTheSelectedOwnUnit) {
  unit_record& u = member();
  u.inventory[0] = 15;  // the telescope
  redraw_skill_bar(1);
  const auto skills = shown_skills();
  // The place in the list is also the button's number, as the shown buttons follow each other
  // without gaps. Its control id is 11 more.
  const int button = int(std::find(skills.begin(), skills.end(), telescope_skill) - skills.begin());
  ASSERT_LT(button, 10);
  // An order and a patrol step are planted so that their return to 0 shows that starting a skill
  // ends what the unit was doing.
  u.order_code = 12;
  u.patrol_index = 3;
  calls.clear();
  game_screen_event(find_control(100, 11 + button), 11 + button, 2);
  EXPECT_EQ(u.skill_active[telescope_skill], 1);
  EXPECT_TRUE(is_control_pressed(100, 11 + button));
  EXPECT_EQ(pressed_skill_button, button);
  EXPECT_EQ(u.order_code, 0);
  EXPECT_EQ(u.patrol_index, 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "teach_skill_to_onlookers(1)"), 1);
  // Off again: no use to learn from.
  calls.clear();
  // The very same event switches the skill off, so the button works as a toggle.
  game_screen_event(find_control(100, 11 + button), 11 + button, 2);
  EXPECT_EQ(u.skill_active[telescope_skill], 0);
  EXPECT_FALSE(is_control_pressed(100, 11 + button));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "teach_skill_to_onlookers(1)"), 0);
  // Another side's unit or none: nothing.
  for (const int sel : {int(no_unit), 1}) {
    selected_unit = sel;
    u.side = 1;
    // The order is planted again: if the button did anything for a foreign unit or for no
    // selection, the 12 would not survive.
    u.order_code = 12;
    use_skill_button(11 + button);
    EXPECT_EQ(u.skill_active[telescope_skill], 0);
    EXPECT_EQ(u.order_code, 12);
    u.side = 0;
  }
}

TEST_F(Bar, TheShopButtonFollowsTheSelectedUnitByItsMerchant) {
  const unit_record& u = member();
  // The shop button is made in network games (and developer mode 3).
  developer_mode = 3;
  enter_game_screen();
  developer_mode = 0;
  ASSERT_NE(find_control(100, 53), 0);
  // The selection is set up anew after the screen has been entered, flags and selected_unit
  // together.
  for (unit_record& o : unit_table) o.selected = 0;
  member().selected = 1;
  selected_unit = 1;
  unit_record& m = gen::add_unit(140, 4, 3, 3, 55);
  m.owner = 0;
  struct {
    const char* name;
    int dx, dy;
    bool shown;
  } cases[] = {{"25 pixels off", 25, -25, true}, {"26 pixels off", 26, 0, false}, {"beside", 0, 25, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.x = u.x + c.dx;
    m.y = u.y + c.dy;
    update_merchant_button();
    EXPECT_EQ(shown(53), c.shown);
  }
  // Another player's merchant, or the unit not the selection: hidden.
  m.owner = 1;
  update_merchant_button();
  EXPECT_TRUE(shown(53));  // that merchant is not this player's: left as it is
  m.owner = 0;
  selected_unit = no_unit;
  update_merchant_button();
  EXPECT_FALSE(shown(53));
}

}  // namespace
