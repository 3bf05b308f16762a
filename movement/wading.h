// Members left standing on water they cannot swim in: the boat they walked
// to filled up or sailed off, or an order ended their boarding while they
// stood in it.
#pragma once

// The waters a walker who does not swim may not stand in: tiles 797 to 834
// on the surface, 473 to 522 underground.
bool walker_water_tile(int code);

// A person of the party or an ally who does not swim and stands still on a
// water cell where he may not be (no boat of his to board within reach)
// steps onto the nearest free dry cell, up to five cells away; true when he
// was moved. His boarding is over and he stands still on the new cell.
bool wade_ashore(int unit);
