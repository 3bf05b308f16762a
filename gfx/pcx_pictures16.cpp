// The high-colour program's picture loader: the indices through the colour
// table that the picture's own palette fills.
#if !KSN_PALETTE8
#include "gfx/colour_table.h"
#include "gfx/pcx.h"
#include "palette8/surfaces8.h"

int load_pcx_picture(int surface, const char* path, int x, int y, int flags) {
  surface_target t;
  if (path == nullptr || !resolve_surface(surface, false, &t)) return 0;
  if (t.window) y += t.y_offset;
  pcx_picture p;
  if (!open_pcx_picture(surface, t, path, x, y, flags, &p)) return 0;
  if (!(flags & PCX_KEEP_PALETTE)) pcx_palette_to_555(p.file.data(), p.file.size(), colour_table.data());
  decode_pcx_rows_into(p.file.data(), p.file.size(), p.info, placement_of(p, t), through_colour_table{});
  finish_pcx_picture(surface, t, p, flags);
  return 1;
}
#endif
