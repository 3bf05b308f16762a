// The CD audio player. No CD device exists here: the device never opens,
// so playing a track gives 1 and plays nothing (as it does when the device
// cannot be opened), and the other routines find nothing to do.
#include "sound/movies.h"

std::int32_t cd_device = -1;

int open_cd_device() { return cd_device != -1 ? 1 : 0; }

void stop_cd() {}

void open_cd_door() { stop_cd(); }

void close_cd_door() { stop_cd(); }

int play_cd_track(int track) {
  (void)track;
  close_cd_door();
  stop_cd();
  if (open_cd_device() == 0) return 1;
  return 0;
}

void release_cd_device() { stop_cd(); }

void shutdown_cd_audio() { release_cd_device(); }
