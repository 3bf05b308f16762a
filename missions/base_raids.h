// The raids on the home fort: the assault on the commander's office, the 34
// raid events, the fall of the fort and the messenger who warns of a raid.
#pragma once
#include <cstdint>

// Set when an enemy reached the commander's office: the fort is lost once
// its countdown runs out at the limit of 100. Saved with the game.
extern std::uint8_t fort_lost;

// Starts raid n (-1: one drawn by the side's level); true when a raid
// group set off or an enemy was sent against the office. An event outside
// -1..33 starts nothing.
bool start_base_raid(int raid);
// The nearest enemy goes for the office door when at most 5 enemy slots
// are free.
bool send_raider_to_orders_house();
// The fort falls: the intruder leaves, the countdown runs 100 steps and
// everyone but the enemies flees north.
void scatter_party(int unit);
// Whether the unit table has room for the event's group.
bool raid_event_possible(int event);
// The fort's messenger sets off to the hero.
void send_base_messenger();

// The side's level: level_number, less 18 on the French side.
int side_level();
// The first enemy slot free for a raider (side 1, not present), -1 none;
// their number. Likewise animal slots (side 2, beyond the people).
int free_enemy_slot();
int count_free_enemy_slots();
int free_animal_slot();
int count_free_animal_slots();
// The init_character class of raid type t for raiders of nationality n.
int raid_class(int type, int nationality);
