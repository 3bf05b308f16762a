// Window 10: the load and save menu of the game screen (about, load, save,
// save under, restart the map, new game, quit, continue); in a network game
// and in the tutorial the reduced menu (about, new game, quit, continue),
// the network master's with save under below about.
#pragma once
#include <cstdint>

extern std::uint8_t menu_in_tutorial;  // tutorial_mode when the menu opened

void open_load_save_menu();
void draw_load_save_menu();
void load_save_menu_event(int slot, int id, int event);
// Saves into the current path ("Enregistrer Partie", key S): the game
// first, then, when it was saved and the path is a slot's, that slot's
// name record. 1 when saved; 0 with no current path or a failed save.
int save_into_current_path();
// "Enregistrer Partie Sous": the developer's file dialog (the menu then
// closes), else the slot list in save mode. A network save comes here once
// the fog of every machine is in.
void save_game_under();
