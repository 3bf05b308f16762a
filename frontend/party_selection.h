// The party selection screen (screen mode 10): the campaign's volunteers
// as draggable portraits, twelve a page, beside the party column with one
// place per party slot of the coming mission.
#pragma once
#include <array>
#include <cstdint>

#include "frontend/volunteers.h"
#include "world/caves.h"

constexpr std::uint8_t PARTY_SELECTION_SCREEN = 10;
// User ids of the two drop targets, also the area codes of a volunteer.
constexpr std::uint8_t VOLUNTEER_AREA = 150;
constexpr std::uint8_t PARTY_AREA = 151;

extern std::uint8_t volunteer_slots_open;  // some party slot 1..party_count-1 takes a volunteer
extern std::uint8_t volunteer_pages;       // 0 one page, 1 two pages, 2 no volunteer
extern std::uint8_t volunteer_page;        // 0 first, 1 second
extern std::array<std::uint8_t, volunteer_entries> volunteer_area;  // 150 or 151
extern std::array<std::uint8_t, volunteer_entries> volunteer_slot;  // party slot while in the party
struct screen_place {
  std::int32_t x = 0;
  std::int32_t y = 0;
};
extern std::array<screen_place, volunteer_entries> volunteer_home;
extern std::array<screen_place, 8> party_slot_places;
extern std::array<std::uint8_t, 8> party_slot_fixed;  // 1: cannot be chosen or removed here
extern std::uint8_t play_begun;                       // play has begun once in this run
// The area of the portrait last pressed (150 or 151), 7 after the sheet's
// "JOUER" and "CHOISIR", 10 after "OK": the screen that asked, which the
// message window reads.
inline std::uint8_t& volunteer_origin = cave_prompt_kind;

// Mode 1 and 2 start the screen afresh, mode 0 rebuilds it keeping the page
// and the choices. Without an open slot the screen is drawn only in mode 2.
void open_party_selection(int mode);
void paint_party_selection();
void party_selection_input(int slot, int user_id, int event);

// The party column, filling party_slot_places.
void draw_chosen_party();
// The volunteers' frames (and with names 0 their names) of the current
// page; a volunteer in the party is moved onto its slot's place and his
// place in the volunteer area stays bare.
void draw_volunteer_area(int names);
// The party slot a volunteer entry now stands in, or 0 when there is no room.
int assign_volunteer_slot(int entry);
// 1 when the picked volunteer is now in the party.
int add_volunteer(int redraw);
// When no party slot can take a volunteer, the player is told so: the
// volunteer he wanted to add stays out.
void tell_if_party_full();
void remove_volunteer(int entry);
void drop_volunteer(int redraw);
void mark_volunteer(int slot);
void update_party_buttons(int flags);
