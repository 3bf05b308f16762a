// The multiplayer setup screen (screen mode 14): a row per player slot with
// the player's name, group, soldiers and gold; below, the master's options.
#pragma once
#include <array>
#include <cstdint>

#include "platform/types.h"

constexpr std::uint8_t SETUP_SCREEN_MODE = 14;

// Control ids of the screen.
enum : int {
  SETUP_CONDITIONS_LIST = 5,
  SETUP_PLACEMENT_LIST = 10,
  SETUP_MISSION_LIST = 15,
  SETUP_OBJECTS_LIST = 20,
  SETUP_ANIMALS_LIST = 30,
  SETUP_FIRST_PLACE = 100,  // 100 to 107: the own group's places
  SETUP_FIRST_GOLD = 204,   // 204 + slot: the own gold field
  SETUP_FIRST_SOLDIERS = 220,
  SETUP_SHOP_LIST = 230,
  SETUP_NAME_FIELD = 260,
  SETUP_PLAY_BUTTON = 300,
  SETUP_OK_BUTTON = 301,
  SETUP_MAP_LIST = 600,
  SETUP_CUSTOM_LEVEL_BUTTON = 602,  // the master's, in developer mode 2
};

// The option lists: control, section, first text of its choices, choices.
struct setup_list {
  int control;
  int section;
  int first_text;
  int choices;
  int x, y;
};
extern const std::array<setup_list, 6> setup_lists;

// The map list's rows: the level names from level 1 on, "Carte N" for a
// level without a name; 50 bytes a row.
const char* setup_map_row(int map);

void draw_net_setup_screen();
void on_net_setup_control(int slot, int id, int event);
void on_net_setup_mouse(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
