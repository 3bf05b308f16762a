// Sound effects as the world and the view ask for them: the named effects of
// ".\fx\", the shots, arrows, blows and animal calls drawn among their
// variants, ricochets, footsteps and the ambience of the map.
#pragma once
#include <cstdint>

// Plays the named wave of ".\fx\" (key 0) on the effects group when effects
// are on.
void play_fx(const char* name);
// The name play_fx was last given (null until then); tests clear and read it.
extern const char* last_fx_request;

// One of the three preloaded shots on the musket group (drawn whatever the
// effects option).
void play_musket_shot();
void play_arrow();
void play_sword_hit();
// One chance in fifty of a call.
void play_wolf_call();
void play_bear_call();
// The call of an animal by its unit type; others are silent.
void play_creature_call(int unit);
// A shot that hit a blocked cell ricochets.
void play_ricochet_sound(std::int32_t cell);

// The footstep of a moving unit: every sixth call for the unit, the sound of
// the ground under it on the footstep group.
void play_footstep(int unit);

// One world step of the background sounds: every 50 to 99 steps, one of the
// sounds of the cave, the day or the night.
void play_ambient_sound();
extern std::int8_t ambience_counter;
extern std::int8_t ambience_threshold;
