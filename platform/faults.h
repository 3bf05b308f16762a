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
  audio_open,
  audio_create_buffer,
  audio_buffer_lost,  // a buffer reports itself lost when it is locked
  audio_play,
  net_send,
  count
};

// The call fails after `skip` successful calls, `times` times in a row
// (-1: every call from then on).
void fault_set(Fault f, int skip = 0, int times = 1);
void fault_clear(Fault f);
void fault_clear_all();
// Called by the layer on entry of a call; true means: fail this call.
bool fault_hit(Fault f);

}  // namespace plat
