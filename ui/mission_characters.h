// Mission-start preparation of the characters.
#pragma once

void prepare_mission_characters(int mode);
// Gives the generic people of the level (named after a class of soldier,
// tribe or trade) that class's sprite code and roster id. Until the in-game
// interface builds it, the level's sprite codes stand as they are.
void kind_from_generic_name();
