// The route markers in each program's format: the high-colour sheet's 16-bit
// frames keyed on 0, the 256-colour sheet's indices with index 0 left out.
#include "movement/route_drawing.h"
#include "view/map_blitters.h"

#if KSN_PALETTE8
void blit_route_marker(sprite_strip strip) { blit_tile(strip); }
#else
void blit_route_marker(sprite_strip strip) { blit_tile16_keyed(strip); }
#endif
