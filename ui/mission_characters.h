// Mission-start preparation of the characters.
#pragma once

void prepare_mission_characters(int mode);
// Gives the generic people of the level (named after a class of soldier,
// tribe or trade) that class's sprite code and roster id; the tribes'
// names all become "Kestrane". A merchant is one only in single play.
void kind_from_generic_name();
