// The character window (floating window 3, "CARACTÉRISTIQUES", 544 x 384):
// one character with a large portrait and four pages chosen by tab
// buttons: skills, characteristics, about, and the bag, whose items are
// dragged onto a nearby own character to give them or onto the ground to
// lay them there. In single play it pauses the world while it is open.
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr int character_window_id = 3;

// The unit shown (set by the opener; 150 or more opens nothing), in
// ui/panel_openers.h as character_window_unit.
// The page: 0 skills, 1 characteristics, 2 about, 3 bag; kept between
// openings.
extern std::uint8_t character_page;
// The skills list: 34 the known skills, 35 those that can be learnt.
extern std::uint8_t skills_subpage;
// The item kind of the last drag started on a bag picture (5 for the coin);
// the exchange window's drags use it too.
extern std::int32_t dragged_item;

// The handlers of window 3.
void draw_character_window();
void character_window_command(int slot, int user_id, int event);
void character_window_mouse(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
// Places and shows the tab buttons and the bag pictures for the page.
void update_character_tabs();
// The page's contents with its highlighted words recorded as help spots.
void draw_character_window_page(int surface);
void draw_character_page_contents(int surface);
void draw_characteristics_page(int surface);
void draw_skills_page(int surface);

// The side's gold: the money of the own player's first unit slot.
int side_gold();

// Network message 119 (an item laid on the ground), from machine `sender`:
// {item kind with cell bits 16 and up in its high byte, cell, unit}. False
// when dropped.
bool receive_item_laid(int sender, const std::uint8_t* payload, std::uint32_t length);
// Network message 133 (an item given): {receiver, item, count, giver, bag
// slot}. A character's gift (giver below 150) on the master, from the
// machine of the player owning both; an arrival (giver 200) from the
// master. False when dropped.
bool receive_item_given(int sender, const std::uint8_t* payload, std::uint32_t length);
