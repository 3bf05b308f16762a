#include "sound/sound_engine.h"

std::uint8_t music_restart = 0;

// Silent until the sound engine exists: nothing starts, so nothing stops.
void init_sound() {}
int shutdown_sound() { return 1; }
void stop_sound_key(std::uint32_t) {}
void play_mode_music() {}
