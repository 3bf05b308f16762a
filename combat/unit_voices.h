// The lines units say in a fight: played on this machine in single play or
// when this machine's player owns the unit, else sent to the others as
// message 134 (unit, line, kind) for the owner's machine to play.
#pragma once
#include <cstdint>

// Voice lines by their index: 6 wounded, 7 a shot, 8 hurt, 9 a strike, 11 a
// near miss, 12 the death cry, 14 healed.
void say_unit_line(int unit, int line, std::uint32_t flags = 0);
// An animal's call (message 134 with line 6 and kind 6).
void sound_creature_call(int unit);
// One chance in n, drawn as random_below(n) == 0.
bool one_chance_in(int n);
