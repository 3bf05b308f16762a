/*
 * Clears the read-only flag on both copies of roster files 0 to 42, first entering the game folder
 * because the paths are relative.
 */
#include <cstdio>

#include "app/folders.h"
#include "platform/files.h"
#include "world/roster_files.h"

void clear_roster_file_attributes() {
  plat::set_current_folder(game_folder);
  char name[64];
  for (int id = 0; id <= 42; ++id) {
    std::snprintf(name, sizeof name, ".\\man_data\\backup2\\man%d.dat", id);
    plat::clear_read_only(name);
    std::snprintf(name, sizeof name, ".\\man_data\\man%d.dat", id);
    plat::clear_read_only(name);
  }
}
