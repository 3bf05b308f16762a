// Orders on a target unit: the player's click on a unit, a unit that
// engages on its own, and the master carrying out a slave's order
// (message 128).
#pragma once
#include <cstdint>

// The action the next order_unit or engage_unit gives: 3 attack at weapon
// range (a right click), 4 approach and close combat (a left click).
// Callers set it first.
extern std::uint8_t order_action;

// The player's order on unit `target` for every selected unit that may take
// it. An order on a unit that asks for confirmation opens message kind 18;
// one on an allied player's unit is refused aloud (kind 29). A network
// slave sends the order to the master (message 128, at most 16 units a
// message). An index outside the table does nothing. Notes the call.
void order_unit(int target);
// One unit engages one target with order_action, or sends the request to
// the master on a slave.
void engage_unit(int unit, int target);
// The master carries out one unit of a slave's order: his standing group
// order ends as it did there, and the path goes to pointer_cell.
void set_unit_target(int target, int action, int unit);

// Message 128 as the master receives it from the machine `sender` (the one
// the transport saw send it): {target, action, cell, n, n units}, 16-bit
// words. A payload shorter than its count, more than 16 units or an action
// other than 3 or 4 is dropped; only units of the sender's player slot
// (for a bear or wolf, of its leader) are ordered.
void receive_target_order(std::uint32_t sender, const std::uint8_t* payload, std::uint32_t length);
constexpr std::uint32_t target_order_message = 128;
constexpr int target_order_units = 16;  // units one message carries
