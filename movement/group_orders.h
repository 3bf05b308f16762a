// The party's standing orders: each routine writes its order code into the
// group_order byte (order_code) of every eligible selected unit (a present
// person of the player that is not an enemy and not inside a building) and
// some start a movement at once. Combat, sight and the AI read the codes.
#pragma once
#include <cstdint>

// The order codes.
enum : std::uint8_t {
  group_order_none = 0,
  group_order_hold_fire = 1,
  group_order_fire_at_will = 2,
  group_order_stand = 3,
  group_order_charge = 4,
  group_order_rally = 5,
  group_order_pick_up = 6,
  group_order_to_fort = 7,
  group_order_hunt = 9,
  group_order_follow_me = 10,
  group_order_rear_attack = 11,
  group_order_route = 12,
  group_order_volley = 49,
};

// No order; also ends a route being drawn (the drag and the cursor clip go).
void order_group_none();
// Fire held or free: the group panel's fire button of each own member follows.
void order_group_hold_fire();
void order_group_fire_at_will();
void order_group_stand_ground();
// Every selected person that is not an enemy, in a building or not, charges
// (its action is cleared so that the combat code picks a target).
void order_group_charge();
// Each member but the player's leader takes a rally cell in rows of five
// round the leader and walks there (in a network game: a move of the whole
// selection to that cell, once per member).
void order_group_rally();
// Own members (not led captives) pick up what they see.
void order_group_pick_up();
// Each member walks to the fort gate (on the home fort before the party is
// placed) or to a free cell by the exit zone, one cell further along the
// diagonal for each.
void order_group_to_fort();
// Members whose weapon kind is not 1 fire in volleys.
void order_group_volley();
void order_group_hunt();
// Every member but the player's leader follows him.
void order_group_follow_me();
void order_group_rear_attack();
// The first member in slot order has its route drawn: it becomes the
// selected unit and route drawing is armed.
void order_group_route();
// The routine of row 0 to 12 of the orders menu; other rows do nothing.
void order_group_row(int row);

// Sends the unit to pick up the item on the cell unless another unit
// already goes for it: true when sent (it walks there with action 2).
// Refused for a cell off the map, an occupied cell, the powder trail
// (item 41), an item kind the shop flags as not to be picked up, a rival
// already going there, and any unit but own units, enemy characters and
// raccoons.
bool send_unit_to_pick_up_item(int unit, std::int32_t cell);
