/*
 * Answers most menu and result screen openings by noting the call alone, while save_game_to_slot
 * really writes a game.
 */
#include "frontend/menu_windows.h"

#include <cstdio>

#include "app/call_log.h"
#include "app/data_files.h"
#include "world/save_stream.h"

std::int32_t chosen_save_slot = 0;

void open_options_window(int from_game) { note_call("open_options_window", from_game); }
void open_load_save_menu() { note_call("open_load_save_menu"); }
void open_save_slot_window(int mode) { note_call("open_save_slot_window", mode); }
void open_hall_of_fame() { note_call("open_hall_of_fame"); }
void open_mission_result(int code) { note_call("open_mission_result", code); }
void open_mission_statistics() { note_call("open_mission_statistics"); }
offered_fame_entry last_fame_entry_offered;

void add_hall_of_fame_entry(const char* name, int side, int level, std::int32_t score) {
  note_call("add_hall_of_fame_entry", score);
  // A null name is kept as an empty one.
  last_fame_entry_offered = {name != nullptr ? name : "", side, level, score};
}
void write_save_names() { note_call("write_save_names"); }

int save_game_to_slot(int slot) {
  note_call("save_game_to_slot", slot);
  // Ten slots, 0 to 9; slot 3 becomes .\saves\game3.sav.
  if (slot < 0 || slot > 9) return 0;
  char path[32];
  std::snprintf(path, sizeof path, ".\\saves\\game%d.sav", slot);
  if (save_game_file(path, 1) != 1) return 0;
  // Path and slot change only after a successful save, so a failed one leaves the former choice
  // standing.
  last_chosen_file = path;
  chosen_save_slot = slot;
  write_save_names();
  return 1;
}
