// Spoken lines: the lines of the characters by their voice numbers, the
// narrator's lines, screams, the interface voice, and the one-shot waves of
// scripted events. Every routine but play_base_message does nothing while
// speech is off; they return 1 when the line was handled and 0 when refused
// (whether the file played is told only by play_wave_once).
#pragma once
#include <array>
#include <cstdint>

// Key of the narrator's lines (group 100) and of the interface voice.
constexpr std::int32_t NARRATOR_KEY = 100;
constexpr std::int32_t INTERFACE_KEY = 109;

// The line suffixes, by the line index network messages carry.
constexpr int voice_line_count = 34;
extern const std::array<const char*, voice_line_count> voice_line_suffixes;
// The suffix of a line index, null for an index outside the table.
const char* voice_line_suffix(int line);

// One-shot: the next play_wave_once plays nothing (and answers 1).
extern std::uint8_t skip_next_wave;

// A character's line ".\waves\<voice><suffix>.wav". With a unit slot (not
// -1), own and allied units speak, an enemy only inside the view, no other
// side. Flags 0 leave a line the character is still saying alone; 0x8 plays
// over it. Underground, the echo follows.
int play_unit_line(int character, const char* suffix, std::uint32_t flags, int unit);
// ".\waves\<stem>.wav" in the character's voice, with its echo.
int play_named_line(int character, const char* stem, std::uint32_t flags);
int play_man_line(int n);   // ".\waves\man<n>.wav"
int play_level_line();      // ".\waves\level<level_number>.wav"
int play_level_briefing();  // the own side's briefing on the home fort
int announce_supplies();    // the supplies line, or its text
int play_base_message();    // the base message, or its text
int play_scream(int unit_type);
// A speech wave on the speech group: 1 when it started, and at once when
// speech is off or the skip flag was set; 0 when it cannot play (callers
// then show its text in the message window).
int play_wave_once(const char* file);
// On the interface group, leaving a still-playing interface line alone.
int play_interface_wave(const char* file);
// 1 for voices 0 to 26 on the British side and 27 to 49 on the French side.
int voice_on_own_side(int number);
