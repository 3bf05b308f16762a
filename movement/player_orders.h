// The order of the player a unit walks: a move to a cell (the group move
// order, a rally, the way to the fort) or a route he drew. A fight that
// catches him on the way halts him, and its approach may take him off it;
// once the fight is over he walks on with the order. A fight that halts a
// member who walks no order of the player's ends that walk for good: his
// goal and target cell become the cell the fight left him on.
//
// The order belongs to the party's members and the allies the player
// orders: only a unit the player gave it to walks on with it. It ends when
// he gets there (or stops beside a friend who holds his goal: it then ends
// where he stops), and every later order the player gives him replaces the
// walk itself, not only the order: an attack, a move, a route, a skill's
// walk, the walk to a cannon, an item, a boat or a parley plan a walk of
// their own, and the standing orders of the orders menu ("Pas d'Ordres",
// "Sur Place", "Charger", "Prendre", "Chasser", "Avec Moi", "A Revers",
// "Itinéraire") end the walk under way where he stands, at once. The fire
// settings ("Halte au Feu", "Feu à Volonté", "Par Salve", the group panel's
// fire button) change only how he fires. In a network game the master does
// the same when a slave's order reaches it. Every level start and every load
// clears the order in every slot.
#pragma once

#include "world/unit_record.h"

// Byte player_order of the unit's side record.
constexpr std::uint8_t no_player_order = 0, move_order = 1, drawn_route = 2;

// The unit was just planned to the goal of a move order: that goal (his
// target cell, his place in the group's formation) is the order's.
void note_move_order(int unit);
// The unit sets off along a route the player drew for him.
void note_drawn_route(int unit);
// The unit's move order now ends on `cell` (a friend holds its goal, and
// he stops beside it); a route or no order stays as it is.
void move_order_now_ends_at(int unit, std::int32_t cell);
// Nothing of the player's is left for the unit to walk: he reached the
// order's end, or a fight ended it.
void forget_player_order(int unit);
// The player gave the unit another order, which plans a walk of its own:
// the order he walked is forgotten, and a loop he drew with it stops
// looping (its byte +641 cleared).
void replace_player_order(int unit);
// A standing order of the player's ends the unit's walk where he stands:
// the order is replaced, his route, a loop he drew and a parked plan are
// dropped, and his goal (step_x, step_y, on the top-left pixel of his
// centre cell) and target cell become that cell, so that nothing (a
// side-step's re-plan, refused steps, an arrival, a fight's end) takes the
// old goal up again. One in a fight fights on: his fight's own goal stays,
// and his target cell becomes it.
void end_walk_where_standing(int unit);
// A fight halted the unit, or ended, and he walks no order of the
// player's: the walk ends for good on the goal the fight left him (his
// target cell follows it, a parked plan is dropped).
void end_walk_for_fight(int unit);
// A level starts or a game is loaded: no unit of any slot has an order.
void forget_every_player_order();
std::uint8_t player_order_of(int unit);
// The goal cell of the unit's move order, -1 none.
std::int32_t move_order_goal(int unit);

// A person's route is a loop when the player closed it on his own cell:
// byte +641 set. A guard on his rounds (task 2) keeps the index of the
// patrol point he makes for in that byte: his route never loops.
bool walks_drawn_loop(const unit_record& u);

// The fight that halted the unit is over (its target fell or is gone): he
// walks on with the player's order, along his drawn route or planned
// afresh to his move's goal. True when he does; a unit the player gave no
// order (a guard roused from his rounds keeps his patrol byte, which reads
// as a loop) stands.
bool walk_on_after_fight(int unit);
