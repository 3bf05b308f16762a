// The 256-colour program's cell blocks: not painted yet, the panel shows
// its wood and the fog and dots over it.
#if KSN_PALETTE8
#include "ui/minimap_blocks.h"

void paint_minimap_block(int, int, int) {}
#endif
