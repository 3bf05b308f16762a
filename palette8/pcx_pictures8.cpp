// The 256-colour program's picture loader: the indices written unchanged;
// the picture's palette makes them show its colours.
#if KSN_PALETTE8
#include "gfx/pcx.h"
#include "palette8/surfaces8.h"

int load_pcx_picture(int surface, const char* path, int x, int y, int flags) {
  surface_target8 t;
  if (path == nullptr || !resolve_surface(surface, false, &t)) return 0;
  if (t.window) y += t.y_offset;
  pcx_picture p;
  if (!open_pcx_picture(surface, t, path, x, y, flags, &p)) return 0;
  decode_pcx_rows_into(p.file.data(), p.file.size(), p.info, placement_of(p, t), index_unchanged{});
  finish_pcx_picture(surface, t, p, flags);
  return 1;
}
#endif
