/*
 * Sets the program's debug switches from two optional files in the game folder; nodeath.txt is
 * looked for first, and when it exists debug.dat is not read.
 */
#include "app/debug_switches.h"

#include "app/folders.h"
#include "platform/files.h"

std::uint8_t no_death_switch = 0;
std::uint8_t developer_invulnerable = 0;

void read_debug_switches() {
  plat::set_current_folder(game_folder);
  if (plat::Hfile f = plat::file_open("nodeath.txt", plat::ACCESS_READ, plat::Disposition::open_existing)) {
    plat::file_close(f);
    no_death_switch = 1;  // developer_mode keeps its value
    return;
  }
  no_death_switch = 0;
  plat::Hfile f = plat::file_open("debug.dat", plat::ACCESS_READ, plat::Disposition::open_existing);
  if (f == nullptr) {
    developer_mode = 0;
    return;
  }
  char c = 0;
  std::uint32_t done = 0;
  // An empty or unreadable debug.dat gives level 0, as does a first character other than 1, 2 or
  // 3.
  if (!plat::file_read(f, &c, 1, &done) || done != 1) c = 0;
  plat::file_close(f);
  developer_mode = c == '3' ? 3 : c == '2' ? 2 : c == '1' ? 1 : 0;
}
