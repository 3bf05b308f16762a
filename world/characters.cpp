/*
 * Fills unit_table records for characters, creatures, team markers, cannons and chests, and leaves
 * everything alone when the slot is outside the table. For a character, the side and class pick a
 * row of a class table; its sprite code then picks body class, weapon kind and item from
 * body_table, and the weapon range is computed last from the result. The other creators set their
 * fields directly. reset_game_state prepares the neighbour offsets and window tables instead of
 * units.
 */
#include "world/characters.h"

#include <cstring>

#include "combat/weapon_range.h"
#include "gfx/fills.h"
#include "gfx/surfaces.h"
#include "movement/unit_cells.h"
#include "resources/string_table.h"
#include "sound/side_of_network_slot.h"
#include "world/cell_queries.h"
#include "world/items.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

// One row of a class table; base is the centre around which init_character rolls the starting
// values.
struct class_entry {
  int name_string;
  int roster_id;
  int sprite_code;
  int base;
};

constexpr class_entry british_classes[12] = {{20464, 43, 24, 30}, {20465, 44, 14, 35}, {20466, 45, 30, 40},
                                             {20992, 99, 31, 50}, {20009, 99, 32, 90}, {21208, 49, 39, 40},
                                             {21209, 50, 40, 40}, {21210, 51, 45, 40}, {21211, 52, 48, 40},
                                             {21212, 53, 49, 40}, {21213, 54, 51, 40}, {21214, 55, 52, 40}};
constexpr class_entry french_classes[12] = {{20458, 46, 25, 35}, {20461, 47, 11, 40}, {20463, 48, 28, 35},
                                            {20992, 99, 31, 50}, {20009, 99, 32, 90}, {21262, 56, 41, 40},
                                            {21263, 57, 42, 40}, {21264, 58, 43, 40}, {21265, 59, 44, 40},
                                            {21266, 60, 46, 40}, {21267, 61, 47, 40}, {21268, 62, 50, 40}};

// Side 1 reads the French table, where 50 and 51 stand for rows 3 and 4; any other side reads the
// British table, where 50 and 51 give null. Class 50 on side 1 thus yields sprite code 31 and base
// 50.
const class_entry* class_for(int char_class, int side) {
  if (side == 1) {
    if (char_class == 50) char_class = 3;
    if (char_class == 51) char_class = 4;
    if (char_class >= 0 && char_class < 12) return &french_classes[char_class];
    return nullptr;
  }
  if (char_class >= 0 && char_class < 12) return &british_classes[char_class];
  return nullptr;
}

// Callers rely on null for a bad slot and return before touching the record.
unit_record* slot_record(int slot) {
  if (slot < 0 || slot >= unit_slots) return nullptr;
  return &unit_table[std::size_t(slot)];
}

// One row of body_table, where item 0 means nothing is equipped. Sprite code 47, for example,
// gives body class 6, weapon kind 5 and item 21.
struct body_entry {
  std::uint8_t body_class;
  std::uint8_t weapon_kind;
  std::uint8_t item;
};

// By sprite code 0..56; body class 0 leaves the unit unchanged.
constexpr body_entry body_table[57] = {
    {4, 4, 0},  {7, 3, 0},  {4, 4, 0},  {7, 3, 0}, {3, 4, 0},  {6, 4, 0}, {6, 5, 0},  {6, 5, 0},   // 0..7
    {6, 4, 0},  {6, 1, 0},  {6, 1, 0},  {6, 4, 0}, {6, 5, 0},  {6, 5, 0}, {3, 4, 0},  {5, 3, 0},   // 8..15
    {5, 3, 0},  {5, 2, 0},  {3, 4, 0},  {0, 0, 0}, {0, 0, 0},  {0, 0, 0}, {0, 0, 0},  {0, 0, 0},   // 16..23
    {4, 4, 0},  {4, 4, 0},  {1, 3, 0},  {5, 3, 0}, {3, 4, 0},  {2, 4, 0}, {3, 4, 0},  {8, 6, 0},   // 24..31
    {8, 6, 0},  {3, 4, 0},  {0, 0, 0},  {0, 0, 0}, {0, 0, 0},  {0, 0, 0}, {0, 0, 0},  {4, 4, 31},  // 32..39
    {4, 4, 30}, {4, 4, 31}, {4, 4, 30}, {3, 7, 0}, {3, 3, 0},  {3, 7, 0}, {6, 5, 57}, {6, 5, 21},  // 40..47
    {6, 1, 60}, {6, 5, 59}, {6, 5, 58}, {4, 4, 0}, {4, 4, 29}, {0, 0, 0}, {0, 0, 0},  {0, 0, 0},   // 48..55
    {0, 0, 0}};

}  // namespace

void set_unit_name(int slot, int string_id) {
  unit_record* u = slot_record(slot);
  if (!u) return;
  // The whole field is cleared first, so no tail of a longer earlier name remains.
  std::memset(u->name, 0, sizeof u->name);
  res::load_string(string_id, u->name, int(sizeof u->name));
}

void apply_body_and_weapon(int slot) {
  unit_record* u = slot_record(slot);
  // The table has 57 rows, so higher codes must stop here. The codes create_creature knows, 19..23
  // and 34..38, have body class 0 and change nothing.
  if (!u || u->sprite_code >= 57) return;
  const body_entry& b = body_table[u->sprite_code];
  if (b.body_class == 0) return;
  u->body_class = b.body_class;
  u->weapon_kind = b.weapon_kind;
  if (b.item) equip_item(slot, b.item);
}

int init_character(int slot, int char_class, int side_or_player) {
  unit_record* u = slot_record(slot);
  if (!u) return 0;
  const int side = side_of_network_slot(side_or_player);
  const class_entry* c = class_for(char_class, side);
  int base = 0;
  // Without a matching class, the name, roster_id and sprite_code stay as they were, and
  // apply_body_and_weapon later works from that old sprite code.
  if (c) {
    set_unit_name(slot, c->name_string);
    u->roster_id = std::uint8_t(c->roster_id);
    u->sprite_code = std::uint8_t(c->sprite_code);
    base = c->base;
  }
  // Each call rolls anew. With base 40, a random_below result of 0 gives 30 and one of 19 gives
  // 49.
  auto roll = [base] { return random_below(20) + base - 10; };
  u->strength_store = std::int8_t(roll());
  u->shooting_training = 0;
  u->strength_training = 0;
  intelligence_bonus[std::size_t(slot)] = 0;
  u->intelligence = std::uint8_t(roll());
  u->stat_130 = std::uint8_t(roll());
  u->health = u->max_health = 1000;
  u->stat_136 = 2;
  u->stat_137 = std::uint8_t(roll());
  u->experience = std::int8_t(roll());
  u->morale = 100;
  u->shooting_store = std::int8_t(roll());
  for (auto& s : u->skill_state) s = 100;
  u->order_flag = 0;
  // The inventory must be emptied before apply_body_and_weapon, or the item equipped there would
  // be wiped out.
  for (auto& item : u->inventory) item = 0;
  u->gold = 0;
  apply_body_and_weapon(slot);
  // weapon_range receives only the slot, so it is called after the weapon kind and item are in the
  // record.
  u->weapon_range = std::uint8_t(weapon_range(slot));
  return u->weapon_range;
}

int creature_name_string(int code) {
  switch (code) {
    case 19: return 20218;
    case 20: return 20067;
    case 21: return 20066;
    case 22: return 20221;
    case 23: return 20222;
    case 34: return 20223;
    case 35: return 20224;
    case 36: return 20225;
    case 37: return 21017;
    case 38: return 21018;
    default: return 0;
  }
}

void create_creature(int slot, int code, int cell_x, int cell_y) {
  unit_record* u = slot_record(slot);
  if (!u) return;
  u->sprite_code = std::uint8_t(code);
  u->side = 2;
  // Positions count 25 units to a cell. On a map 100 cells wide, cell_x 4 and cell_y 3 give x 100,
  // y 75 and cell 304.
  u->x = u->drawn_x = cell_x * 25;
  u->y = u->drawn_y = cell_y * 25;
  u->cell = u->prev_cell = cell_y * map_width + cell_x;
  u->selected = 0;
  u->facing = 8;
  u->status = 0;
  u->anim_counter = u->last_frame = 0;
  u->action = 1;
  // The first destination is a random cell of the map, scaled to position units like x and y.
  u->dest_x = random_below(map_width) * 25;
  u->dest_y = random_below(map_height) * 25;
  u->is_object = 1;
  // A code without a name string gives 0 here, and the slot keeps its earlier name.
  if (const int name = creature_name_string(code)) set_unit_name(slot, name);
  bool stats = false;
  if (code == 19 || code == 36 || code == 37 || code == 38) {
    u->strength_store = 30;
    u->health = u->max_health = code == 19 ? 2000 : 1000;
    stats = true;
  } else if (code == 20 || code == 21 || code == 22 || code == 23 || code == 34 || code == 35) {
    u->strength_store = 90;
    u->health = u->max_health = 250;
    if (code == 23) u->inventory[0] = 0;
    stats = true;
  }
  // Codes in neither list above keep the strength, health and training already in the record.
  if (stats) {
    u->shooting_training = 0;
    u->strength_training = 0;
    intelligence_bonus[std::size_t(slot)] = 0;
  }
}

void create_team_marker(int slot, int team) {
  unit_record* u = slot_record(slot);
  if (!u) return;
  // These four slots get side 4; a marker in any other slot gets side 6.
  u->side = (slot == 139 || slot == 142 || slot == 145 || slot == 148) ? 4 : 6;
  u->is_object = 1;
  update_unit_cells(slot);
  // The integer division pairs the teams: 0 and 1 give sprite code 55, 2 and 3 give 56.
  u->sprite_code = std::uint8_t(team / 2 + 55);
  u->selected = 0;
  u->facing = 8;
  u->status = 0;
  u->anim_counter = 0;
  u->action = 0;
  u->owner = team;
  // The four names are consecutive strings, 21912 to 21915; any other team number leaves the name
  // alone.
  if (team >= 0 && team <= 3) set_unit_name(slot, 21912 + team);
}

void create_cannon_unit(int slot) {
  unit_record* u = slot_record(slot);
  if (!u) return;
  u->action = 0;
  // The side takes the same number as the sprite code, as it does for a chest with 54, so tests
  // for sides such as 0, 1 or 3 do not match these objects.
  u->sprite_code = u->side = 53;
  u->facing = 0;
  u->firing_step = 50;
  // Slot 0 is a real unit, so having no leader needs no_unit rather than 0.
  u->leader_slot = no_unit;
  u->is_object = 1;
  update_unit_cells(slot);
  set_unit_name(slot, 21916);
}

void create_treasure_chest(int slot, int owner) {
  unit_record* u = slot_record(slot);
  if (!u) return;
  u->sprite_code = u->side = 54;
  u->selected = 0;
  u->facing = 8;
  u->status = 0;
  u->anim_counter = 0;
  u->action = 0;
  u->owner = std::int8_t(owner);
  u->leader_slot = no_unit;
  update_unit_cells(slot);
  set_unit_name(slot, 21917);
}

void reset_game_state() {
  fill_neighbour_offsets();
  bevel_colour_table[0] = bevel_colours{46, 0x2A7E7F3, 0x2233B87, 0x2537FBF};
  // Entries 0 to 99 get 18; entry 100 is set apart to 0 below.
  for (std::size_t i = 0; i < 100; ++i) window_y_offset[i] = 18;
  window_y_offset[100] = 0;
}
