// The party selection of a level given on the command line, reached as a
// player reaches it: leader, sheet, briefing.
#include <algorithm>
#include <vector>

#include "front_end_fixture.h"
#include "frontend/character_sheet.h"
#include "frontend/party_selection.h"
#include "frontend/volunteers.h"
#include "missions/fort_level.h"
#include "app/floating_windows.h"
#include "missions/orders_screen.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/group_panel_members.h"
#include "world/base_state.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/unit_table.h"

namespace {

constexpr int first_portrait = 50;

// The party selection of the level on the command line, reached as a
// player reaches it.
class PartyScreen : public FrontEnd {
 protected:
  void reach(const char* command_line) {
    start(command_line);
    ASSERT_EQ(screen_mode, 9);
    click(140, 124);  // the first hero
    click(738, 556);  // "CHOISIR"
    answer("yes");
    click(708, 566);  // the sheet's "CHOISIR"
    ASSERT_EQ(screen_mode, ORDERS_SCREEN);
    click(758, 568);  // the briefing's OK
    ASSERT_EQ(screen_mode, PARTY_SELECTION_SCREEN);
  }
};

class PartySelection : public PartyScreen {
 protected:
  void SetUp() override { reach("1 0"); }
};

// The entry of the volunteers that holds a roster id, -1 none.
int entry_of(int roster_id) {
  for (int e = 0; e < volunteer_entries; ++e)
    if (party_list[std::size_t(e)] == roster_id) return e;
  return -1;
}

screen_place portrait_place(int entry) {
  const control_record& c = control_at(find_control(100, first_portrait + entry));
  return {c.x, c.y};
}

// Level 1 brings characters 2, 3 and 4 in party slots 1 to 3 that take
// volunteers; a single mission offers every other hero of the side.
TEST_F(PartySelection, TheLeaderIsNotOfferedAndTheLevelsMembersStandInTheParty) {
  EXPECT_EQ(offered_volunteer(entry_of(0)), -1);
  EXPECT_EQ(find_control(100, first_portrait + entry_of(0)), 0);
  EXPECT_EQ(party_slot_fixed[0], 1);
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE(s);
    const int entry = entry_of(unit_table[std::size_t(s)].roster_id);
    ASSERT_GE(entry, 0);
    EXPECT_EQ(volunteer_area[std::size_t(entry)], PARTY_AREA);
    EXPECT_EQ(volunteer_slot[std::size_t(entry)], s);
    EXPECT_EQ(portrait_place(entry).x, party_slot_places[std::size_t(s)].x);
    EXPECT_EQ(portrait_place(entry).y, party_slot_places[std::size_t(s)].y);
  }
  const int other = entry_of(5);
  EXPECT_EQ(volunteer_area[std::size_t(other)], VOLUNTEER_AREA);
  EXPECT_EQ(portrait_place(other).x, volunteer_home[std::size_t(other)].x);
  // Twenty-one volunteers: twelve on the first page, "SUIVANT" to the rest.
  EXPECT_EQ(offered_volunteer_count(), 21);
  EXPECT_EQ(volunteer_pages, 1);
  EXPECT_EQ(controls_between(first_portrait, first_portrait + volunteer_entries), 12);
  EXPECT_TRUE(shown(201));
  EXPECT_FALSE(shown(202));
  click(80 + 20, 350 + 10);
  EXPECT_EQ(volunteer_page, 1);
  EXPECT_EQ(controls_between(first_portrait, first_portrait + volunteer_entries), 9);
  EXPECT_FALSE(shown(201));
  EXPECT_TRUE(shown(202));
}

// A double click takes a member out of the party and puts a volunteer into
// the freed slot; with no slot free a volunteer stays where he was.
TEST_F(PartySelection, DoubleClicksMoveVolunteersOutOfAndIntoTheParty) {
  const int member = entry_of(2), volunteer = entry_of(5), another = entry_of(6);
  const screen_place slot1 = party_slot_places[1];
  double_click(slot1.x + 27, slot1.y + 30);
  EXPECT_EQ(volunteer_area[std::size_t(member)], VOLUNTEER_AREA);
  EXPECT_NE(unit_table[1].status, 0);
  EXPECT_EQ(portrait_place(member).x, volunteer_home[std::size_t(member)].x);
  EXPECT_EQ(portrait_place(member).y, volunteer_home[std::size_t(member)].y);

  const screen_place home = volunteer_home[std::size_t(volunteer)];
  double_click(home.x + 27, home.y + 30);
  EXPECT_EQ(volunteer_area[std::size_t(volunteer)], PARTY_AREA);
  EXPECT_EQ(volunteer_slot[std::size_t(volunteer)], 1);
  EXPECT_EQ(unit_table[1].status, 0);
  EXPECT_EQ(unit_table[1].roster_id, 5);
  EXPECT_EQ(unit_table[1].cell, level_start_cells[1]);
  EXPECT_EQ(portrait_place(volunteer).x, slot1.x);

  // With every slot taken, neither a double click nor "AJOUTER AU GROUPE"
  // adds him: the player is told why each time.
  const screen_place other_home = volunteer_home[std::size_t(another)];
  const std::string full =
      "Le groupe est complet. Retirez d'abord quelqu'un du groupe pour faire place \xE0 ce volontaire.";
  for (const bool button : {false, true}) {
    SCOPED_TRACE(button ? "AJOUTER AU GROUPE" : "double click");
    plat::headless_clear_box_log();
    if (button) {
      click(other_home.x + 27, other_home.y + 30);  // picks him
      ASSERT_EQ(volunteer_cursor, another);
      ASSERT_TRUE(shown(4));
      party_selection_input(0, 4, 2);
    } else {
      double_click(other_home.x + 27, other_home.y + 30);
    }
    EXPECT_EQ(volunteer_area[std::size_t(another)], VOLUNTEER_AREA);
    EXPECT_EQ(portrait_place(another).x, other_home.x);
    for (int s = 1; s <= 3; ++s) EXPECT_NE(unit_table[std::size_t(s)].roster_id, 6);
    ASSERT_TRUE(window_exists(message_window_id));
    answer("ok");
    pump();
    ASSERT_EQ(plat::headless_box_log().size(), 1u);
    EXPECT_EQ(plat::headless_box_log()[0].text, full);
    EXPECT_EQ(plat::headless_box_log()[0].caption, "Choisir Groupe");
    EXPECT_EQ(screen_mode, PARTY_SELECTION_SCREEN);
  }

  // OK takes the party so chosen through the shop into play.
  click(757, 578);
  ASSERT_EQ(screen_mode, 15);
  answer("ok");  // the shop's help
  pump();
  click(752, 578);  // "Quitter"
  ASSERT_EQ(screen_mode, GAME_SCREEN);
  EXPECT_EQ(unit_table[1].roster_id, 5);
  EXPECT_EQ(unit_table[1].status, 0);
  EXPECT_EQ(unit_table[0].roster_id, 0);
}

// The place of a volunteer in the volunteer area, his frame and his name
// under it, as the back buffer shows it.
std::vector<std::uint16_t> home_pixels(int entry) {
  const screen_place home = volunteer_home[std::size_t(entry)];
  return back_buffer_pixels(home.x - 4, home.y - 4, 62, 80);
}

bool bare(const std::vector<std::uint16_t>& pixels) {
  return std::all_of(pixels.begin(), pixels.end(), [&](std::uint16_t p) { return p == pixels.front(); });
}

// A volunteer in the party stands in the party column with his name: his
// place among the volunteers shows neither an empty frame nor his name.
// Out of the party he has both back; another put in leaves his own bare.
TEST_F(PartySelection, AVolunteerInThePartyLeavesHisPlaceAmongTheVolunteersBare) {
  const int member = entry_of(2), volunteer = entry_of(5);
  EXPECT_TRUE(bare(home_pixels(member)));
  EXPECT_FALSE(bare(home_pixels(volunteer)));
  const screen_place slot1 = party_slot_places[1];
  double_click(slot1.x + 27, slot1.y + 30);
  ASSERT_EQ(volunteer_area[std::size_t(member)], VOLUNTEER_AREA);
  EXPECT_FALSE(bare(home_pixels(member)));
  const screen_place home = volunteer_home[std::size_t(volunteer)];
  double_click(home.x + 27, home.y + 30);
  ASSERT_EQ(volunteer_area[std::size_t(volunteer)], PARTY_AREA);
  EXPECT_TRUE(bare(home_pixels(volunteer)));
  // The page flipped and back, the screen drawn afresh: still bare.
  party_selection_input(0, 201, 2);
  party_selection_input(0, 202, 2);
  EXPECT_TRUE(bare(home_pixels(volunteer)));
}

// The page buttons stand clear of the summary's parchment: round each, as it
// shows, not one pixel of the parchment's colour.
TEST_F(PartySelection, ThePageButtonsStandClearOfTheSummary) {
  const std::uint16_t parchment = back_buffer_pixels(500, 470, 1, 1).front();
  for (const int button : {201, 202}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(shown(button));
    const control_record& c = control_at(find_control(100, button));
    const std::vector<std::uint16_t> ring = back_buffer_pixels(c.x - 2, c.y - 2, c.w + 4, c.h + 4);
    EXPECT_EQ(std::count(ring.begin(), ring.end(), parchment), 0);
    party_selection_input(0, button, 2);
  }
}

// "ORDRES" shows the briefing in its floating window over the party
// selection; its OK closes it and the party selection comes back with the
// choices kept.
TEST_F(PartySelection, OrdersFloatOverThePartySelectionAndGiveItBack) {
  const int member = entry_of(2);
  party_selection_input(0, 200, 2);
  ASSERT_EQ(window_exists(orders_floating_window), 1);
  EXPECT_EQ(orders_caller, ORDERS_FROM_PARTY_SELECTION);
  EXPECT_EQ(orders_window, orders_floating_window);
  orders_command(0, 51, 2);  // OK
  pump();
  EXPECT_EQ(window_exists(orders_floating_window), 0);
  EXPECT_EQ(screen_mode, PARTY_SELECTION_SCREEN);
  EXPECT_EQ(volunteer_area[std::size_t(member)], PARTY_AREA);
  EXPECT_EQ(unit_table[1].roster_id, 2);
  EXPECT_EQ(unit_table[1].status, 0);
}

// "DETAILS SUPPLEMENTAIRES" shows the picked volunteer's sheet; its
// "RETIRER DU GROUPE" and "AJOUTER AU GROUPE" act on the party selection,
// which comes back with the change made.
TEST_F(PartySelection, TheSheetOfAVolunteerTakesHimOutOfAndIntoTheParty) {
  const int member = entry_of(3);
  const screen_place slot2 = party_slot_places[2];
  click(slot2.x + 27, slot2.y + 30);  // picks him
  ASSERT_EQ(volunteer_cursor, member);
  party_selection_input(0, 2, 2);  // "DETAILS SUPPLEMENTAIRES"
  ASSERT_EQ(screen_mode, CHARACTER_SHEET_SCREEN);
  EXPECT_EQ(shown_hero(), 3);
  EXPECT_TRUE(shown(206));  // "RETIRER DU GROUPE"
  EXPECT_FALSE(shown(201));
  character_sheet_input(0, 206, 2);
  ASSERT_EQ(screen_mode, PARTY_SELECTION_SCREEN);
  EXPECT_EQ(volunteer_area[std::size_t(member)], VOLUNTEER_AREA);
  EXPECT_NE(unit_table[2].status, 0);

  volunteer_cursor = std::int8_t(member);
  party_selection_input(0, 2, 2);
  ASSERT_EQ(screen_mode, CHARACTER_SHEET_SCREEN);
  EXPECT_TRUE(shown(201));
  EXPECT_FALSE(shown(206));
  character_sheet_input(0, 201, 2);  // "AJOUTER AU GROUPE"
  ASSERT_EQ(screen_mode, PARTY_SELECTION_SCREEN);
  EXPECT_EQ(volunteer_area[std::size_t(member)], PARTY_AREA);
  EXPECT_EQ(unit_table[2].status, 0);
  EXPECT_EQ(unit_table[2].roster_id, 3);

  // The party full again, another volunteer's "AJOUTER AU GROUPE" says so.
  const int another = entry_of(6);
  volunteer_cursor = std::int8_t(another);
  party_selection_input(0, 2, 2);
  ASSERT_EQ(screen_mode, CHARACTER_SHEET_SCREEN);
  plat::headless_clear_box_log();
  character_sheet_input(0, 201, 2);
  ASSERT_EQ(screen_mode, PARTY_SELECTION_SCREEN);
  EXPECT_EQ(volunteer_area[std::size_t(another)], VOLUNTEER_AREA);
  ASSERT_TRUE(window_exists(message_window_id));
  answer("ok");
  pump();
  ASSERT_EQ(plat::headless_box_log().size(), 1u);
  EXPECT_EQ(plat::headless_box_log()[0].text.rfind("Le groupe est complet.", 0), 0u);
}

// Level 12 of single play offers no choice; with no volunteer at all the
// screen says so (its third summary text) and offers no portrait.
TEST_F(PartySelection, NoChoiceOnLevelTwelveOrWithoutVolunteers) {
  level_number = 12;
  open_party_selection(2);
  EXPECT_EQ(volunteer_slots_open, 0);
  EXPECT_EQ(controls_between(first_portrait, first_portrait + volunteer_entries), 0);
  level_number = 1;
  party_list.fill(empty_volunteer);
  open_party_selection(1);
  EXPECT_EQ(volunteer_slots_open, 1);
  EXPECT_EQ(volunteer_pages, 2);
  EXPECT_EQ(controls_between(first_portrait, first_portrait + volunteer_entries), 0);
  EXPECT_FALSE(shown(201));
}

// Back in the fort for the next mission, the party selection reached from
// the commander's office takes the members off the map: they are offered
// again among the volunteers, not shown in the party with no character
// behind them (the party would go out with the hero alone).
TEST_F(PartySelection, InTheFortTheLastMissionsMembersAreOfferedAgain) {
  std::vector<int> members;
  for (int s = 1; s <= 3; ++s) members.push_back(entry_of(unit_table[std::size_t(s)].roster_id));
  base_mode = 1;
  base_party_placed = 1;
  base_building_entered = 3;
  open_party_selection(2);
  base_mode = 0;
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(unit_table[std::size_t(s)].status, 1) << s;
  for (const int entry : members) {
    SCOPED_TRACE(entry);
    ASSERT_GE(entry, 0);
    EXPECT_EQ(volunteer_area[std::size_t(entry)], VOLUNTEER_AREA);
    EXPECT_EQ(portrait_place(entry).x, volunteer_home[std::size_t(entry)].x);
    EXPECT_EQ(portrait_place(entry).y, volunteer_home[std::size_t(entry)].y);
  }
}

// A hero who waits on the level's map to join the party there (a joiner in
// a slot that takes no volunteer) is not at hand before the mission: he is
// not offered among the volunteers, and the party column shows at his slot
// what it shows with nobody there.
TEST_F(PartyScreen, AJoinerWaitingOnTheMapIsNeitherOfferedNorShownChosen) {
  struct joiner_case {
    const char* command_line;
    int slot;
  };
  for (const joiner_case& c : {joiner_case{"10 0", 1}, {"20 1", 5}, {"28 1", 4}}) {
    SCOPED_TRACE(c.command_line);
    stop_in_process_program();
    ASSERT_NO_FATAL_FAILURE(reach(c.command_line));
    unit_record& joiner = unit_table[std::size_t(c.slot)];
    ASSERT_EQ(joiner.status, 0);
    ASSERT_EQ(joiner.task, 53);
    const int roster = joiner.roster_id;
    ASSERT_GE(entry_of(roster), 0);  // a single mission has every hero of the side
    EXPECT_EQ(offered_volunteer(entry_of(roster)), -1);
    EXPECT_EQ(find_control(100, first_portrait + entry_of(roster)), 0);
    const screen_place at = party_slot_places[std::size_t(c.slot)];
    const std::vector<std::uint16_t> shown = back_buffer_pixels(at.x - 4, at.y - 4, 62, 80);
    joiner.status = 1;
    paint_party_selection();
    EXPECT_EQ(back_buffer_pixels(at.x - 4, at.y - 4, 62, 80), shown);
    joiner.status = 0;
  }
}

// Through the rest room the members with the hero keep their slots, but one
// whose slot the next mission keeps for a hero waiting on its map (level
// 10's slot 1) would not go with the party: he leaves the map and is offered
// among the volunteers again.
TEST_F(PartySelection, InTheRestRoomAMemberWhoseSlotTheMissionKeepsIsOfferedAgain) {
  const int left = entry_of(unit_table[1].roster_id), kept = entry_of(unit_table[2].roster_id);
  base_mode = 1;
  base_party_placed = 1;
  base_building_entered = 5;
  level_number = 10;
  open_party_selection(2);
  base_mode = 0;
  level_number = 1;
  EXPECT_EQ(unit_table[1].status, 1);
  EXPECT_EQ(volunteer_area[std::size_t(left)], VOLUNTEER_AREA);
  EXPECT_EQ(portrait_place(left).x, volunteer_home[std::size_t(left)].x);
  EXPECT_EQ(portrait_place(left).y, volunteer_home[std::size_t(left)].y);
  EXPECT_EQ(unit_table[2].status, 0);
  EXPECT_EQ(volunteer_area[std::size_t(kept)], PARTY_AREA);
  EXPECT_EQ(portrait_place(kept).x, party_slot_places[2].x);
}

// In the fort, the orders read from a volunteer's sheet grey the sheet
// while they are up; the party then brought out of the office finds the
// world running and its view in colour, not paused behind a play toolbar.
TEST_F(PartySelection, OrdersReadFromAVolunteersSheetLeaveNoPauseBehind) {
  base_mode = 1;
  base_party_placed = 1;
  base_building_entered = 3;
  open_party_selection(2);
  volunteer_cursor = std::int8_t(entry_of(5));
  ASSERT_GE(volunteer_cursor, 0);
  party_selection_input(0, 2, 2);  // "DETAILS SUPPLEMENTAIRES"
  ASSERT_EQ(screen_mode, CHARACTER_SHEET_SCREEN);
  character_sheet_input(0, 205, 2);  // "ORDRES"
  ASSERT_EQ(window_exists(orders_floating_window), 1);
  EXPECT_EQ(game_paused, 1);  // the sheet greyed round the orders
  orders_command(0, 51, 2);   // their OK
  pump();
  ASSERT_EQ(screen_mode, CHARACTER_SHEET_SCREEN);
  character_sheet_input(0, 202, 2);  // back to the party selection
  ASSERT_EQ(screen_mode, PARTY_SELECTION_SCREEN);
  party_selection_input(0, 1, 2);  // OK: out of the office
  base_mode = 0;
  ASSERT_EQ(screen_mode, GAME_SCREEN);
  EXPECT_EQ(game_running, 1);
  EXPECT_EQ(game_paused, 0);
}

// "AJOUTER AU GROUPE" does nothing while no volunteer is picked.
TEST_F(PartySelection, AddWithNothingPickedDoesNothing) {
  volunteer_cursor = -1;
  EXPECT_EQ(add_volunteer(1), 0);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(unit_table[std::size_t(s)].status, 0);
}

}  // namespace
