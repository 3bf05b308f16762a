#include "net/random_monsters.h"

#include "app/call_log.h"

std::uint8_t net_animals_option = 0;

void place_random_monsters() { note_call("place_random_monsters"); }
