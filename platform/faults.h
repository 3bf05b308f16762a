// Fault injection: tests make chosen platform calls fail so that the game's
// failure reports can be exercised. Each call checks its fault on entry.
#pragma once

namespace plat {

enum class Fault : int {
  get_dc,
  get_screen_dc,
  release_dc,
  begin_paint,
  create_compatible_dc,
  delete_dc,
  select_object,
  delete_object,
  create_dib_section,
  stretch_blt,
  bit_blt,
  set_timer,
  register_class,
  create_window,
  destroy_window,
  global_alloc,
  file_open,
  file_rename,
  file_create,
  file_read,
  file_write,
  file_close,
  file_copy,
  file_flush,
  file_link,  // no second name can be given (another file system)
  file_delete,
  disk_full,  // a write fails as on a full disk (the others as a device error)
  audio_open,
  audio_create_buffer,
  audio_buffer_lost,  // a buffer reports itself lost when it is locked
  audio_play,
  net_send,
  net_enumerate,  // no network provider is listed
  random_bytes,   // no unpredictable bytes can be had
  count
};

// The call fails after `skip` successful calls, `times` times in a row
// (-1: every call from then on).
void fault_set(Fault f, int skip = 0, int times = 1);
void fault_clear(Fault f);
void fault_clear_all();
// Called by the layer on entry of a call; true means: fail this call.
bool fault_hit(Fault f);

// Crash simulation: the process ends at once (_exit with `status`) on entry
// of the nth file call from now that can change a file (opens to write,
// writes, flushes, closes of a file opened to write, renames, links and
// deletes), as a kill at that moment would; a write it ends writes the
// first half of its bytes before. 0 turns it off.
void crash_at_file_call(int n, int status = 86);
// Called by the layer on entry of those calls: true when this is the one.
bool crash_due();
[[noreturn]] void crash_now();

}  // namespace plat
