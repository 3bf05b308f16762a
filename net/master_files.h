// The files the master sends for a game, as a slave takes them: a saved
// game (file 3), a custom level (5), the skirmish's start file (130). A
// slave that cannot take one plays nothing else in its place: it leaves the
// game, then tells its player which file and why.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class held_boxes;

// What the player is told could not be loaded: the master's level (a custom
// level, the skirmish's start), or its saved game; "%s" names it.
constexpr int master_level_not_loaded = 22040;
constexpr int master_game_not_loaded = 22041;

// Why a file of the master's could not be taken here, as the player is
// told it (texts of the string table).
constexpr int file_not_stored = 22043;   // the disk's reason follows
constexpr int file_not_whole = 22044;    // a chunk or the end did not come
constexpr int file_too_large = 22045;    // larger than a received file grows
constexpr int file_not_read = 22046;     // the disk's reason follows
constexpr int file_not_a_level = 22047;  // not the level it should be
constexpr int file_not_a_game = 22048;   // no saved game
// One of them (or any text of the string table); empty when it is missing.
std::string file_fault_text(int id);
// The same followed by the file's path and what the disk said of the file
// call that failed.
std::string file_fault_with_path(int id, const std::string& game_path);

// Why the file the sender sent last cannot be used here: its transfer did
// not arrive whole (see received_file_failure), or the received file does
// not read (with what the disk said). Empty when it was read whole into
// bytes.
std::string received_file_fault(int sender, std::vector<std::uint8_t>* bytes);

// This machine leaves the game, then says so in one box over the main view:
// the master's file (what, one of the two texts above; name, as the player
// may know it, else the local name it came under) could not be loaded here,
// why (none when empty), and this machine leaves the game. The leave goes
// first, so that the master and the other slaves do not wait on the box;
// the boxes held by the load that failed (held, when given) come after it,
// before this one.
void leave_without_master_file(int what, const std::string& name, const std::string& why, held_boxes* held = nullptr);

// On a slave: the saved game the sender (the master) sent, named as its
// notice names it, read in place of the game here and played. When it did
// not arrive whole or cannot be read, the player is told and the machine
// leaves the game without playing; false then.
bool play_received_saved_game(int sender, const std::string& name);
