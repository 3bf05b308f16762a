// The ten save slots: the saved games ".\saves\game%d.sav" and the slot
// names file ".\saves\save.nme" (ten 39-byte records, no header) with the
// player's name and the date and time of each save; the slot list (floating
// window 33) that picks a slot to load, to save into or to send.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct save_slot_record {
  std::array<char, 20> name{};  // player_name at the save
  std::array<char, 9> date{};   // "dd/mm/yy"
  std::array<char, 9> time{};   // "hh:mm:ss"
  std::uint8_t used = 0;        // not 0: the slot holds a game
};
constexpr std::size_t save_slot_bytes = 39;
constexpr int save_slot_count = 10;
constexpr std::size_t save_names_bytes = save_slot_bytes * save_slot_count;
static_assert(save_names_bytes == 390);
constexpr const char* save_names_path = ".\\saves\\save.nme";

extern std::array<save_slot_record, save_slot_count> save_slot_table;
// 0 load, 1 a network custom level, 2 a saved game sent to the network,
// 3 save: what a pick in the slot list does.
extern std::int32_t save_slot_mode;
// The slot picked last in the list (0 to 9).
extern std::int32_t chosen_save_slot;

std::vector<std::uint8_t> encode_save_names();
// The first n bytes of a names file; slots the file does not reach are empty.
void decode_save_names(const std::uint8_t* in, std::size_t n);
// Reads the names file into the table; false when it cannot be opened
// (the table is then left as it was).
bool read_save_names();
// One slot as the list shows it.
struct save_slot_row {
  bool used = false;
  std::string name, date, time;
};
save_slot_row save_slot_row_of(int slot);

// ".\saves\game%d.sav"; empty for a slot outside 0 to 9.
std::string save_slot_file(int slot);
// Reads the names file into the table before a save: a missing file is an
// empty list; one that is there but cannot be read refuses the save, told
// with the system's reason in a box captioned "Enregistrer Partie" (false).
bool read_save_names_for_save();
// Fills the record of current_save_slot (the slot the current path was
// saved into; nothing for none) with the player's name, today's date and
// the time, and writes the names file whole (a missing ".\saves" is made).
// A failed write keeps the file and the table as they were and is told;
// false then.
bool write_save_names();
// Saves the game into path and, outside developer mode 2, the record of
// current_save_slot with it, as one file group: when the names file cannot
// be written the game file is put back as it was (after the message). 1
// when both were saved.
int save_game_named(const std::string& path);
// Saves the game into slot n with its record (save_game_named); only when
// both were saved do its path and the slot become current. 1 when saved.
int save_game_to_slot(int slot);
// The level's start snapshot "restart.map" of the game folder, loaded in
// place of the running game (1); 0 changes nothing.
int load_restart_snapshot();
// The pick of the slot list, by save_slot_mode.
void act_on_save_slot(int slot);

// The master's start of a network game from a saved game (its lobby ended
// with 2): in developer mode 2 the file dialog for network saves, the game
// loaded begins play and goes to the others; else the slot window in its
// network-send mode.
void start_network_saved_game();

// Window 33.
void open_save_slot_window(int mode);
void draw_save_slot_window();
void save_slot_event(int slot, int id, int event);
