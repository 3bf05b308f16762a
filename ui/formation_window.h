// The formation window (floating window 7): one of four formations (4
// single line, 5 double line, 6 triple line, 7 square) and one of eight
// facings; its OK lays the selection out round a leader and marches it
// there with the group move. A network slave asks the master (message 151).
#pragma once
#include <array>
#include <cstdint>

#include "platform/types.h"

// Entry 0 the chosen formation (4 to 7), entries 4 to 7 each formation's
// facing (0 to 7). Kept for the whole run.
extern std::array<std::uint8_t, 8> formation_settings;
// The unit the placement treats as its leader; -1 while OK looks for one.
extern std::int32_t placement_leader;

// 1 when the window was opened; 0 when it is open already, or its picture
// block or the window could not be made (nothing is then held).
int open_formation_window();
void formation_window_event(int slot, int user_id, int event);
void formation_window_keys(std::uint32_t message, plat::WParam key, plat::LParam key_data);
void draw_formation_window();
void formation_window_post_draw(int a, int b);

// The place of pattern position j (0 the leader, k for follower k) of
// formation f seen with facing d, for a square of n units.
struct formation_offset {
  int x, y;
};
formation_offset formation_place(int f, int d, int j, int n);
// Lays the player's units out round placement_leader: in single play the
// present selected persons that are not enemies, in a network game those
// of player slot p, selected or not; then the group move to the leader's
// cell. Nothing for a formation outside 4 to 7, a facing outside 0 to 7 or
// a leader that is not one of them.
void arrange_formation(int p, int f, int d);
// The master's side of message 151 from machine `sender`: {leader, f, d, n,
// player slot (its high byte the goal's bits 16 to 23), the goal cell's low
// 16 bits, n unit indices}, all 16-bit. The listed units are laid out and
// the tail from n on goes to the group move as message 115 would. Dropped
// (false, nothing changed) when short, for n above 94, a formation or
// facing out of range, a slot that is not the sender's, a goal off the map,
// or a leader that is not a listed person of the sender's slot.
bool arrange_formation_remote(const std::uint8_t* payload, std::uint32_t length, int sender);
