// Once play runs in a network game: a pause taken on one machine pauses
// all, a save on the master first gathers every player's fog of war, and
// the game ends when at most one player still plays; a player who lost
// before that watches the others with the whole map shown.
#pragma once
#include <array>
#include <cstdint>

// The fog store: one visibility plane per player slot, slot s beginning
// s x map_width x map_height bytes in; what a network save keeps of each
// player's view.
constexpr std::size_t sight_plane_store_bytes = 4 * 87616;
extern std::array<std::uint8_t, sight_plane_store_bytes> gathered_sight_planes;
// Planes received for the save under way, and whether one is under way.
extern std::int8_t gathered_count;
extern std::uint8_t save_gathering;

// The master's save command: the slaves' planes are asked for (138) and
// the save window opens once all are in (at once without a slave).
void start_network_save();
// The master's verdict after the player of lost_slot lost.
void check_last_player_standing(int lost_slot);
// The own player lost while others play on: this machine watches.
void show_player_lost();

bool receive_save_request(const std::uint8_t* p, std::uint32_t n, int sender);  // 138
bool receive_sight_plane(const std::uint8_t* p, std::uint32_t n, int sender);   // 139
bool receive_resume(const std::uint8_t* p, std::uint32_t n, int sender);        // 140
bool receive_pause(const std::uint8_t* p, std::uint32_t n, int sender);         // 141
bool receive_player_lost(const std::uint8_t* p, std::uint32_t n, int sender);   // 144
bool receive_game_won(const std::uint8_t* p, std::uint32_t n, int sender);      // 145
bool receive_game_lost(const std::uint8_t* p, std::uint32_t n, int sender);     // 146
bool receive_watch_mode(const std::uint8_t* p, std::uint32_t n, int sender);    // 160
