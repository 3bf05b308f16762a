// The options window (window 8), the load and save menu (window 10) with
// its list of save slots, and the hall of fame (window 22), as the game
// screen and the front end open them. Until they are built the openers
// only note their calls.
#pragma once
#include <cstdint>
#include <string>

void open_options_window(int from_game);
void open_load_save_menu();
// The save-slot list: 0 load, 1 network load, 3 save.
void open_save_slot_window(int mode);
void open_hall_of_fame();

// The result screen (0 won, 1 lost) and the statistics screen that follows.
void open_mission_result(int code);
void open_mission_statistics();
// Offers a result to the hall of fame. Until the hall is built the offer is
// only noted, and kept here.
void add_hall_of_fame_entry(const char* name, int side, int level, std::int32_t score);
struct offered_fame_entry {
  std::string name;
  int side = -1, level = -1;
  std::int32_t score = 0;
};
extern offered_fame_entry last_fame_entry_offered;
// The slot picked last in the save-slot list (0 to 9).
extern std::int32_t chosen_save_slot;
// Fills the chosen slot's name record and writes the slot-name file.
void write_save_names();
// Saves the game into slot n (".\saves\game%d.sav"): the game first; only
// when it was saved do the path and the slot become current and the slot's
// name record get filled. 1 when saved.
int save_game_to_slot(int slot);
