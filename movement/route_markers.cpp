// The route's marks in each program's format: the markers (the high-colour
// sheet's 16-bit frames keyed on 0, or the 256-colour sheet's indices with
// index 0 left out) and the black dots of its line, into the back buffer.
#include "gfx/surfaces.h"
#include "movement/route_drawing.h"
#include "view/map_blitters.h"

#if KSN_PALETTE8
void blit_route_marker(sprite_strip strip) { blit_tile(strip); }

void put_route_dot(int x, int y) {
  if (back_buffer8 != nullptr && x >= 0 && y >= 0 && x < surface_pitch && y < buffer_height)
    back_buffer8[std::ptrdiff_t(y) * surface_pitch + x] = 0;  // black
}
#else
void blit_route_marker(sprite_strip strip) { blit_tile16_keyed_target(strip, 0); }

void put_route_dot(int x, int y) {
  if (back_buffer != nullptr && x >= 0 && y >= 0 && x < surface_pitch && y < buffer_height)
    back_buffer[std::ptrdiff_t(y) * surface_pitch + x] = 0;
}
#endif
