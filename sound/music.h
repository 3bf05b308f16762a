// Music and the volume sliders: the music of each screen, the level pieces
// chosen from the units on the map and how the fight goes, and the three
// volume levels of the options as group volumes.
#pragma once
#include <cstdint>

extern std::uint8_t music_restart;  // activation restarts the current screen's music; also called front_end_started
// The side (0 or 1) whose units choose the next level piece, and the letter
// and number of the piece that plays.
extern std::uint8_t music_side;
extern char music_letter;
extern std::int32_t music_number;

// Starts the music of the current screen when music is on and a device
// exists: the title's overture (not restarted while it plays), the
// briefing's and the movies' introduction, the shop's piece of its side,
// the level pieces in play and on the result screen.
void play_mode_music();
// A looping streamed piece that cross-fades with the music playing.
void play_music_file(const char* file);
// A level piece: mode 0 at the start of play, 1 on the result screen, 3 the
// next piece, 4 the result's piece again.
void play_level_music(int mode);
// The callbacks at the end of a piece (the voice slot; 1).
std::int32_t next_level_music(std::int32_t slot);
std::int32_t repeat_result_music(std::int32_t slot);
// The music letter of a unit type (sprite_code), 0 for none.
char music_letter_of_type(int type);
// 3, 2 or 1: how much of the music side's units is still alive, counted
// against the side's count at the level start.
int music_intensity();
// Play begins: each side's count at the start, as the music counts it, is
// the level's own or the number alive now when that is more. A level may
// write its start count of enemies low on purpose (its exit rule reads it),
// and the music would then hold its fullest piece to the last enemy.
void take_music_start_counts();
extern std::uint8_t music_own_start, music_enemy_start;

// Level 0 to 9 (above 9: full volume) of effects (101), voices (100) or the
// music (0x7FFFFFF0); other selectors do nothing.
void apply_volume_setting(int level, std::int32_t which);
// The group volume of a slider level.
std::int32_t volume_of_level(int level);
