// The answers of a group of characters: the selected characters answer an
// order in turn, each cycling through its three chatter lines, and a group
// answer plays every participant's line one after the other in one voice.
#pragma once
#include <array>
#include <cstdint>

// One entry per character index 0 to 62.
struct chatter_entry {
  std::uint8_t participants = 0;  // units of this character in the answer, 0 not taking part
  std::uint8_t next_line = 0;     // 0 to 2: chatter lines "b", "c", "d"
  std::uint8_t heard = 0;         // answered in the current round
};
constexpr int chatter_characters = 63;
extern std::array<chatter_entry, chatter_characters> chatter_state;

// Every participant count to 0; lines and heard flags stay.
void clear_chatter_state();
// Marks a unit's character as taking part: 1 for an own unit, one more for
// an allied unit; other sides and characters without a voice table entry
// take no part.
void mark_chatter_participant(int unit);
// Every participant's line, one after the other in one voice (the plural
// file for a character with several participants).
void play_voice_chain(const char* suffix);
// The next chatter line of the next participant who has not answered in
// this round; only while speech is on and not muted.
void play_squad_chatter();
// One selected character, in turn, says the line.
void play_squad_line(const char* suffix);
