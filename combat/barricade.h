// The barricade skill: a hero with an axe builds a piece of barricade on its
// cell while the skill's charge grows, paying 5 gold on the home fort's map,
// where the commander allows none inside the fort. Also the fort's yards,
// where no trap may be laid either.
#pragma once
#include <cstdint>

#include "world/unit_record.h"

// Barricade pieces lie on the item plane as 16384 + piece (0 to 11).
constexpr std::uint16_t barricade_item_base = 16384;
bool is_barricade_item(std::uint16_t item);
// The piece for the unit's facing and cell: facing 0 (south) 0 or 1 by the
// column's parity, 1-3 piece 2, 4 (west) 3 or 4 by the row's, 5-7 piece 5,
// 8 (north) 6 or 7 by the column's, 9-11 piece 8, 12 (east) 9 or 10 by the
// row's, 13-15 piece 11.
int barricade_piece(int unit);
// The unit stands (by its pixel position) inside the fort of the local
// player's side on the home fort's map.
bool inside_own_fort(const unit_record& u);

// The barricade button of the selected unit: cancels a barricade being
// built (a full charge), else starts one when the unit stands on land, has
// the axe, stands on a cell that holds no item ("Vous ne pouvez pas faire
// ça ici!" otherwise) and, on the home fort's map, has the team's 5 gold
// and stands outside the fort. 1 when a barricade was started.
int use_barricade_skill();
// The charge is full: the piece is laid on the builder's cell (its height
// 10 lower), paid for on the home fort's map, told to the other machines,
// and the builder steps off it. A cell that came to hold an item meanwhile
// ends the building as the button's cancel does, and the owning player is
// told he cannot build there.
void finish_barricade(int unit);

// Message 155 (a piece laid: the cell's low 16 bits, the item, the cell's
// bits 16 and up) and its receiver; dropped (false) unless 6 bytes long with
// a piece item and a cell of the map.
void send_barricade_message(std::int32_t cell, std::uint16_t item);
bool receive_barricade_message(const std::uint8_t* payload, std::uint32_t length);
