// The sound module as start-up, shutdown and the window layer use it.
#pragma once
#include <cstdint>

constexpr std::uint32_t MUSIC_KEY = 0x7FFFFFF0;

extern std::uint8_t music_restart;  // activation restarts the current screen's music

void init_sound();
int shutdown_sound();              // result 1
void stop_sound_key(std::uint32_t key);
void play_mode_music();
