// Filling unit records: generic characters, animals and special objects.
#pragma once

// A generic character of a class for a side (or network player slot);
// returns the weapon range it was given.
int init_character(int slot, int char_class, int side_or_player);
void create_creature(int slot, int sprite_code, int cell_x, int cell_y);
void create_team_marker(int slot, int team);
void create_cannon_unit(int slot);
void create_treasure_chest(int slot, int owner);
// Body class, weapon kind and equipped item by sprite code.
void apply_body_and_weapon(int slot);
// The name string of an animal's sprite code, 0 for codes without one.
int creature_name_string(int sprite_code);
// Copies string-table text `id` into the unit's name.
void set_unit_name(int slot, int string_id);
// Start-up reset of the game state.
void reset_game_state();
