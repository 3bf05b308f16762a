// Music and the volume sliders: the music of each screen, and the three
// volume levels of the options as group volumes.
#pragma once
#include <cstdint>

extern std::uint8_t music_restart;  // activation restarts the current screen's music

// Starts the music of the current screen when music is on and a device
// exists. Until the other screens ask for theirs, only the title plays.
void play_mode_music();
// A looping streamed piece that cross-fades with the music playing.
void play_music_file(const char* file);
// Level 0 to 9 (above 9: full volume) of effects (101), voices (100) or the
// music (0x7FFFFFF0); other selectors do nothing.
void apply_volume_setting(int level, std::int32_t which);
// The group volume of a slider level.
std::int32_t volume_of_level(int level);
