/*
 * Keeps a one-byte file in the game folder that tells the next start how the last run ended: each
 * write replaces the byte, and the read turns it into a small answer.
 */
#include "app/exit_marker.h"

#include "app/folders.h"
#include "platform/files.h"
#include "world/save_stream_io.h"

std::uint8_t crash_restore_flag = 0;

namespace {
void write_marker(std::uint8_t value) {
  plat::set_current_folder(game_folder);
  write_whole_file("exit.dat", &value, 1);  // a marker that cannot be written is skipped
}
}  // namespace

void write_exit_marker_started() { write_marker(1); }
void write_exit_marker_closed() { write_marker(2); }

int read_exit_marker() {
  plat::set_current_folder(game_folder);
  crash_restore_flag = 0;
  plat::Hfile f = plat::file_open("exit.dat", plat::ACCESS_READ, plat::Disposition::open_existing);
  if (f == nullptr) return 0;
  std::uint8_t value = 0;
  std::uint32_t done = 0;
  const bool ok = plat::file_read(f, &value, 1, &done) && done == 1;
  plat::file_close(f);
  // A missing, short or failed read counts like a 1; a byte of 3 would come back as 3.
  if (!ok || value == 1) return 0;
  return value == 2 ? 1 : value;
}
