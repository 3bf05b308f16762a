// The leader choice screen (screen mode 9): the heroes of the own side as
// portraits six to a row; a click picks one and shows its summary, a double
// click or "CHOISIR" goes on to its character sheet, where the choice is
// confirmed. In a network game a hero claimed by any player is greyed and
// cannot be picked.
#pragma once
#include <array>
#include <cstdint>

constexpr std::uint8_t LEADER_CHOICE_SCREEN = 9;
constexpr int roster_heroes = 43;

// Per roster id, 1 while some player of a network game has claimed the hero.
extern std::array<std::uint8_t, 46> character_claims;

// Always 1: the screen replaces the one before it.
int open_leader_choice();
void paint_leader_choice();
void draw_leader_grid(int present);
void leader_choice_input(int slot, int user_id, int event);
// The place of a hero of the own side in the grid; false when it is not
// one of the side's heroes.
bool leader_grid_place(int roster_id, int* x, int* y);
