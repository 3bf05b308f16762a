// The 256-colour program's fade to black: the palette itself darkens, so
// every picture on the screen, open windows included, fades at once; each
// realisation shows one frame at the display's pace.
#if KSN_PALETTE8
#include <array>

#include "app/call_log.h"
#include "app/main_windows.h"
#include "gfx/palette.h"
#include "gfx/pcx.h"
#include "gfx/screen_fade.h"
#include "gfx/surfaces.h"
#include "platform/gdi.h"

namespace {

constexpr int fade_steps = 22;
constexpr int fade_drop = 12;

std::uint8_t darker(std::uint8_t c) { return c < 13 ? 0 : std::uint8_t(c - fade_drop); }

}  // namespace

void fade_out_screen() {
  note_call("fade_out_screen");  // callers' order is checked by the tests
  std::array<plat::PaletteEntry, 256> entries{};
  // With no game palette to read there is nothing to darken; the buffers
  // still go black below.
  if (game_palette != nullptr && plat::get_palette_entries(game_palette, 0, 256, entries.data()) == 256) {
    std::array<plat::RgbQuad, 256> table{};
    for (std::size_t i = 0; i < 256; ++i) table[i] = {entries[i].blue, entries[i].green, entries[i].red, 0};
    palette_fading = 1;
    for (int step = 0; step < fade_steps; ++step) {
      for (plat::RgbQuad& q : table) {
        q.red = darker(q.red);
        q.green = darker(q.green);
        q.blue = darker(q.blue);
      }
      plat::Hpalette next = create_game_palette(table.data(), 256);
      if (next == nullptr) break;
      // Selecting into the view's DC deletes the palette it replaces there.
      const plat::Hpalette old = game_palette;
      game_palette = next;
      if (window_dc != nullptr) select_palette(window_dc, game_palette, 0);
      else plat::delete_object(old);
    }
    palette_fading = 0;
  }
  for (plat::Hdc dc : {save_buffer_dc, back_buffer_dc, window_dc})
    if (dc != nullptr) plat::bit_blt(dc, 0, 0, surface_pitch, buffer_height, nullptr, 0, 0, plat::ROP_BLACKNESS);
  load_pcx_picture(surface_main_view, ".\\pcx\\black.pcx", 0, 0, 1);
}
#endif
