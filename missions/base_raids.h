// The raids on the home fort as the mission clock drives them.
#pragma once
#include <cstdint>

// Set when an enemy reached the commander's office: the fort is lost once
// its countdown runs out at the limit of 100.
extern std::uint8_t fort_lost;

// Starts raid n (-1: the next one); true when a raid group set off. Until
// the raids exist, notes the call and starts none.
bool start_base_raid(int raid);
// The fort's messenger warns of the coming raid. Until the fort's allies
// exist, notes the call.
void send_base_messenger();
// The last of a wild animal group (task 18) died. Until the groups exist,
// notes the call.
void end_wild_animal_group();
