// The character sheet (screen mode 7): one hero in full, with its large
// picture, characteristics, skills, weapon, bag and biography. Opened from
// the leader choice (its "CHOISIR" makes the hero the leader), from the
// party selection (it adds or removes the volunteer) and in a network game
// from the setup screen.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "world/unit_record.h"

constexpr std::uint8_t CHARACTER_SHEET_SCREEN = 7;

void open_character_sheet();
void paint_character_sheet();
// Reads the shown hero into the scratch slot and draws its sheet: by_entry
// 0 takes volunteer_cursor as a roster id, 1 as an entry of the volunteers.
void draw_character_sheet(int by_entry);
// The hero's large picture at (82, 65) and the item pictures of its bag.
void draw_hero_picture(int roster_id);
void draw_hero_bag(const unit_record& u);
// The roster id the sheet shows, -1 none.
int shown_hero();
void character_sheet_input(int slot, int user_id, int event);
void character_sheet_mouse(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
// The next (previous) hero of the own side, cyclically.
void next_leader_candidate();
void previous_leader_candidate();
// What the leader question's "OUI" leads to once the window has closed:
// the side's campaign hero changes when he was chosen as leader, and the
// briefing follows (the fort's plan on the fort, else the mission's).
void leader_choice_confirmed();
