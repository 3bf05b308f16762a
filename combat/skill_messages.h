// The skill-state message (127) that tells the other machines of a network
// game what a unit's skill became, and its receiver.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>

// Message 127 to every other machine, only in a network game: the unit, the
// skill, its new value and the skill's extra words (the healed units and
// their health for medicine, the fatigue for swimming), 16 bits each.
void send_skill_state(int unit, int skill, int value, std::span<const std::int32_t> extra = {});
inline void send_skill_state(int unit, int skill, int value, std::initializer_list<std::int32_t> extra) {
  send_skill_state(unit, skill, value, std::span<const std::int32_t>(extra.begin(), extra.size()));
}

// Message 127 from machine `sender` (0 the master). Dropped (false) unless
// the payload holds a unit below 150 and a skill the message carries (0
// medicine, 3, 5, 6, 10, 13, 14, 15) with a value that skill's byte holds;
// medicine needs exactly its listed pairs, each naming a unit, and swimming
// a fatigue of 0 to 100. A slave may only speak for its own player's units.
// Medicine raises the listed health, to at most the full health, of units
// of the healer's own player only (a list naming any other is dropped);
// swimming the water state, the fatigue
// and the swimmer's drawing offset; any other skill cancels the unit's
// skills in force and sets its byte.
bool receive_skill_state(const std::uint8_t* payload, std::uint32_t length, int sender);

// True when a message from machine `sender` may act on the unit: always from
// the master, from a slave only for a unit of its player.
bool sender_may_move_unit(int sender, int unit);
