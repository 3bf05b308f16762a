// The side of a player slot (voices and character classes depend on it).
#pragma once

// In a network game player slots 0 and 1 give side 0 and slots 2 and 3
// side 1, any other value as it came; in single play the value itself.
int side_of_network_slot(int value);
