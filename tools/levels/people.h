// Putting people on a generated level, for both campaigns' levels. Every
// helper takes the slot, the cell (column, row), then what the person is
// and the options, and grows the unit table's counts to take the slot
// (slots below 100 are people). Facings: 0 south, 4 west, 8 north, 12 east.
#pragma once
#include <initializer_list>

#include "world/unit_record.h"

namespace gen {

void take_slot(int slot);

// How an ally or a joiner stands: the way he faces, and whether he is set
// at rest (his target his own cell, no unit aimed at) or left with the
// targets the character's set-up leaves (the French levels' allies and
// joiners, written so from their first version).
struct standing {
  int facing = 0;
  bool at_rest = true;
};

// A person of the class drawn from the roster side's characters (0
// British, 1 French), on `side` (0 the party's, 1 the enemy, 3 an ally);
// his targets as the set-up leaves them.
unit_record& person(int slot, int x, int y, int char_class, int roster_side, int side, int facing = 0);
// An enemy of the class, of the side the level's player fights: on his
// post (task 1), at rest, ready.
unit_record& enemy(int slot, int x, int y, int char_class, int facing = 0);
// An ally of the level's player's side (side 3).
unit_record& ally(int slot, int x, int y, int char_class, standing how = {});
// A joiner (task 53) of the level's player's side waiting on his cell, in a
// party slot (the party's count grows to take it): the roster character of
// the id under his name, of the campaign (level start reads his file), or
// for an id of -1 a man of the class whose slot keeps the class's identity.
unit_record& joiner(int slot, int x, int y, int char_class, int roster_id, standing how = {});
// An animal of the sprite code that stays where it stands.
void animal(int slot, int x, int y, int sprite_code);

// A soldier walking his round: from the first point, where he starts,
// through the others and back to it, over and over.
struct point {
  int x, y;
};
unit_record& patrol(int slot, int char_class, std::initializer_list<point> points);

}  // namespace gen
