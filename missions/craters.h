// The 2 x 2 craters explosions leave on the overlay plane.
#pragma once

// A crater whose top-left quarter lies on cell (x, y): 200 there, 201 to
// its right, 202 below, 203 below right, each only on the map; the overlay
// animation is told. With send, in a network game, the other machines get
// message 135 {200, cell}. A cell off the map leaves nothing.
void place_crater(int x, int y, bool send);
