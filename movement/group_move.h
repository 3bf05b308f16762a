// Sending the selected units to the cell under the pointer, in formation
// round a leader; on a network slave the order goes to the master.
#pragma once
#include <cstdint>

// A new order ends the unit's standing group order: its group order, fort-bound
// flag and route loop mark are cleared, and the player's order it walked is
// replaced (replace_player_order: a loop he drew stops looping).
void cancel_group_order(int unit);

// Every selected unit of the player goes to pointer_cell: persons are
// planned keeping their formation offsets round the member with the
// smallest offset sum, a party sitting in the selected boat moves the boat,
// tamed animals run straight there. A goal off the map orders nothing.
void order_group_move();

// The master's side of message 115 from machine `sender`: {count, player
// slot (low byte; the high byte carries bits 16 to 23 of the goal), goal
// cell, unit indices}. A message that is short, speaks for another player
// slot than the sender's or names a cell off the map is dropped; a listed
// unit that is not the player's own (or its tamed animal) is skipped; a
// listed person's standing group order ends, as the slave's own move ended
// it there. False when the message was dropped.
bool apply_group_move(const std::uint8_t* body, std::uint32_t length, int sender);

// A present unit that player slot `player` may move: one of its own persons
// (by owner), or an animal tamed by one of them. The one ownership test of
// the messages a peer sends about its units.
bool belongs_to_player(int slot, int player);
