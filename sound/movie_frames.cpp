// A movie frame into the back buffer. The high-colour program takes its
// 5-5-5 pixels; the 256-colour program takes a palettized frame's indices as
// they are (its palette entries 10 to 245 becoming the game palette unless
// the movie keeps the game's) and maps other frames to the nearest entry of
// the palette in use.
#include <algorithm>
#include <array>
#include <vector>

#include "app/main_windows.h"
#include "gfx/palette.h"
#include "gfx/surfaces.h"
#include "platform/gdi.h"
#include "platform/media.h"
#include "sound/movie_frames.h"

namespace {

// The visible part of dest: inside the clip and the back buffer.
bool visible_part(const movie_rect& dest, const movie_rect& clip, movie_rect* out) {
  const std::int64_t x0 = std::max<std::int64_t>({dest.x, clip.x, 0});
  const std::int64_t y0 = std::max<std::int64_t>({dest.y, clip.y, 0});
  const std::int64_t x1 = std::min<std::int64_t>(
      {std::int64_t(dest.x) + dest.width, std::int64_t(clip.x) + clip.width, surface_pitch});
  const std::int64_t y1 = std::min<std::int64_t>(
      {std::int64_t(dest.y) + dest.height, std::int64_t(clip.y) + clip.height, buffer_height});
  if (x1 <= x0 || y1 <= y0) return false;
  *out = {std::int32_t(x0), std::int32_t(y0), std::int32_t(x1 - x0), std::int32_t(y1 - y0)};
  return true;
}

// The frame at dest's size: straight into the buffer when all of it shows,
// else through a scratch picture whose visible part is copied.
template <typename Pixel, typename Convert>
void place_frame(Pixel* buffer, const movie_rect& dest, const movie_rect& vis, Convert convert) {
  const bool whole = vis.x == dest.x && vis.y == dest.y && vis.width == dest.width && vis.height == dest.height;
  if (whole) {
    convert(buffer + std::ptrdiff_t(dest.y) * surface_pitch + dest.x, surface_pitch);
    return;
  }
  std::vector<Pixel> scratch(std::size_t(dest.width) * std::size_t(dest.height));
  if (!convert(scratch.data(), dest.width)) return;
  for (int y = 0; y < vis.height; ++y) {
    const Pixel* src = scratch.data() + std::size_t(vis.y - dest.y + y) * std::size_t(dest.width) +
                       std::size_t(vis.x - dest.x);
    std::copy(src, src + vis.width, buffer + std::ptrdiff_t(vis.y + y) * surface_pitch + vis.x);
  }
}

#if KSN_PALETTE8
std::array<std::uint8_t, 768> taken_palette{};
bool palette_taken = false;
// The nearest entry (10 to 245) of the palette in use for each 5-5-5 colour,
// made for the palette it was made from.
std::vector<std::uint8_t> nearest;
std::array<plat::PaletteEntry, 256> nearest_for{};

// The view and its back buffer black in index 0, a static colour that no
// palette changes. The picture on the screen before a movie (its black
// background, in the game palette's black) would otherwise show in the
// movie's colours for a frame once the movie's palette is realised.
void black_before_movie_palette() {
  for (plat::Hdc dc : {back_buffer_dc, window_dc})
    if (dc != nullptr) plat::bit_blt(dc, 0, 0, surface_pitch, buffer_height, nullptr, 0, 0, plat::ROP_BLACKNESS);
}

void ready_nearest() {
  std::array<plat::PaletteEntry, 256> now{};
  if (game_palette != nullptr) plat::get_palette_entries(game_palette, 0, 256, now.data());
  const auto same = [&] {
    for (std::size_t i = 10; i <= 245; ++i)
      if (now[i].red != nearest_for[i].red || now[i].green != nearest_for[i].green ||
          now[i].blue != nearest_for[i].blue)
        return false;
    return true;
  };
  if (!nearest.empty() && same()) return;
  nearest_for = now;
  nearest.assign(32768, 10);
  for (int c = 0; c < 32768; ++c) {
    const int r = ((c >> 10) & 31) * 255 / 31, g = ((c >> 5) & 31) * 255 / 31, b = (c & 31) * 255 / 31;
    int best = 10, best_d = 1 << 30;
    for (int i = 10; i <= 245; ++i) {
      const int dr = r - now[std::size_t(i)].red, dg = g - now[std::size_t(i)].green,
                db = b - now[std::size_t(i)].blue;
      const int d = dr * dr + dg * dg + db * db;
      if (d < best_d) {
        best_d = d;
        best = i;
      }
    }
    nearest[std::size_t(c)] = std::uint8_t(best);
  }
}
#endif

}  // namespace

void reset_movie_frames() {
#if KSN_PALETTE8
  palette_taken = false;
#endif
}

void draw_movie_frame(plat::Media* m, const movie_rect& dest, const movie_rect& clip, std::uint32_t flags) {
  movie_rect vis;
  if (dest.width <= 0 || dest.height <= 0 || !visible_part(dest, clip, &vis)) return;
#if KSN_PALETTE8
  if (back_buffer8 == nullptr) return;
  if (plat::media_picture_indexed(m)) {
    if (!(flags & MOVIE_OWN_PALETTE) && !palette_taken) black_before_movie_palette();
    std::array<std::uint8_t, 768> palette{};
    place_frame(back_buffer8, dest, vis, [&](std::uint8_t* out, int pitch) {
      return plat::media_picture_indexed8(m, dest.width, dest.height, out, pitch, &palette);
    });
    if (!(flags & MOVIE_OWN_PALETTE) && (!palette_taken || palette != taken_palette)) {
      std::array<plat::RgbQuad, 256> quads{};
      for (std::size_t i = 10; i <= 245; ++i) quads[i] = {palette[3 * i + 2], palette[3 * i + 1], palette[3 * i], 0};
      take_palette_entries(surface_main_view, quads);
      taken_palette = palette;
      palette_taken = true;
    }
  } else {
    ready_nearest();
    place_frame(back_buffer8, dest, vis, [&](std::uint8_t* out, int pitch) {
      std::vector<std::uint16_t> px(std::size_t(dest.width) * std::size_t(dest.height));
      if (!plat::media_picture_555(m, dest.width, dest.height, px.data(), dest.width)) return false;
      for (int y = 0; y < dest.height; ++y)
        for (int x = 0; x < dest.width; ++x)
          out[std::ptrdiff_t(y) * pitch + x] = nearest[px[std::size_t(y) * std::size_t(dest.width) + std::size_t(x)]];
      return true;
    });
  }
#else
  (void)flags;
  if (back_buffer == nullptr) return;
  place_frame(back_buffer, dest, vis, [&](std::uint16_t* out, int pitch) {
    return plat::media_picture_555(m, dest.width, dest.height, out, pitch);
  });
#endif
  present_rect(surface_main_view, vis.x, vis.y, vis.width, vis.height);
}
