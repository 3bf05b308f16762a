// The steps of load_pcx_picture shared by both programs: reading and
// placing the picture and taking its palette.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "gfx/file_bytes.h"
#include "gfx/palette.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"

namespace {

// Entries 10 to 245 of the picture's palette become the game palette.
void take_palette(int surface, const std::vector<std::uint8_t>& file) {
  std::array<plat::RgbQuad, 256> quads{};
  const std::uint8_t* pal = file.data() + (file.size() - pcx_palette_size);
  for (int i = 10; i <= 245; ++i) {
    const std::uint8_t* e = pal + 3 * i;
    quads[std::size_t(i)] = {e[2], e[1], e[0], 0};
  }
  take_palette_entries(surface, quads);
}

// The columns a picture may fill: a window's width (its rows' padding
// aside), the main view's whole buffer row.
int pcx_target_width(const surface_extent& t) { return t.window ? t.width : t.pitch; }

}  // namespace

void take_palette_entries(int surface, const std::array<plat::RgbQuad, 256>& quads) {
  plat::Hpalette p = create_game_palette(quads.data(), 256);
  if (p != nullptr) {
    // Selecting the new palette into the view's DC deletes the one it replaces there.
    plat::Hpalette old = game_palette;
    game_palette = p;
    if (window_dc) select_palette(window_dc, game_palette, 0);
    else if (old) plat::delete_object(old);
  }
  if (surface == surface_main_view || surface == surface_panel) {
    for (plat::Hdc dc : {window_dc, back_buffer_dc, save_buffer_dc})
      if (dc) plat::set_dib_color_table(dc, 10, 236, quads.data() + 10);
    if (window_dc) plat::realize_palette(window_dc);
  } else if (surface >= 0 && surface < floating_window_count) {
    const floating_window_record& w = floating_windows[std::size_t(surface)];
    for (plat::Hdc dc : {w.front.dc, w.save.dc})
      if (dc) plat::set_dib_color_table(dc, 10, 236, quads.data() + 10);
    if (w.front.dc) plat::realize_palette(w.front.dc);
  }
}

bool open_pcx_picture(int surface, const surface_extent& t, const char* path, int x, int y, int flags,
                      pcx_picture* out) {
  if (path == nullptr) return false;
  int visible_w = t.width, visible_h = t.height, rows_limit = buffer_height;
  if (t.window) {
    const floating_window_record& w = floating_windows[std::size_t(surface)];
    visible_w = w.window_width;
    visible_h = w.window_height;
    rows_limit = t.height;
  }
  std::string tried;
  switch (read_file_bytes(path, true, &out->file, &tried)) {
    case file_read_result::ok: break;
    // A file that is not there or that the system cannot read is told, with
    // why; one too large to take in is refused as a lack of memory is.
    case file_read_result::missing:
    case file_read_result::read_error: report_unreadable_data_file(tried); return false;
    case file_read_result::too_large: return false;
  }
  if (!read_pcx_header(out->file.data(), out->file.size(), &out->info)) return false;
  const int rows = std::min(out->info.height, surface == surface_main_view ? rows_limit : rows_limit - 18);
  const int cols = std::min(out->info.width, int(pcx_target_width(t)));
  if (!(flags & PCX_KEEP_PALETTE)) take_palette(surface, out->file);

  const int p = flags & 0xFF00;
  if (flags != 0) {
    if ((p & PCX_CENTRE_ACROSS) && !(p & PCX_CENTRE_DOWN)) x = (visible_w - cols) >> 1;
    else if ((p & PCX_CENTRE_DOWN) && !(p & PCX_CENTRE_ACROSS)) y = (visible_h - rows) >> 1;
    else if ((p & PCX_CENTRE_ACROSS) && (p & PCX_CENTRE_DOWN)) {
      x = (visible_w - cols) >> 1;
      y = (visible_h - rows) >> 1;
    } else if (p & PCX_RIGHT) x = visible_w - cols;
    else if (p & PCX_BOTTOM_RIGHT) {
      x = visible_w - cols;
      y = visible_h - rows;
    } else if (p & PCX_BOTTOM_LEFT) {
      x = 0;
      y = visible_h - rows;
    }
  }
  out->x = x;
  out->y = y;
  out->rows = std::max(rows, 0);
  out->columns = std::max(cols, 0);
  out->target_rows = t.window ? t.height : buffer_height;
  return true;
}

void finish_pcx_picture(int surface, const surface_extent& t, const pcx_picture& p, int flags) {
  if (!(flags & PCX_NO_PRESENT)) present_rect(surface, 0, 0, pcx_target_width(t), p.target_rows);
}
