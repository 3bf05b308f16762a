// Block transfers: copies between any two device contexts (overlap-safe on
// one surface), nearest-neighbour stretches and pattern fills. These run for
// every frame, so copies of one format move whole rows and nothing allocates
// once the scratch buffers have grown.
#include <algorithm>
#include <cstring>
#include "platform/faults.h"
#include "platform/gdi_internal.h"

namespace plat::gdi {
namespace {

std::uint16_t* row16(const Target& t, std::int32_t y) { return reinterpret_cast<std::uint16_t*>(t.row(y)); }

// How source pixels become destination pixels.
struct Conversion {
  enum Mode { raw, map8, lut8to16, map16to8 } mode = raw;
  const std::uint8_t* map = nullptr;
  // Filled only for lut8to16: left unset otherwise, as every copy of a frame
  // builds a Conversion and clearing it would cost more than a cell's copy.
  std::array<std::uint16_t, 256> lut;
};

void choose(Conversion& c, const Target& d, const Target& s) {
  if (d.bpp == 16 && s.bpp == 16) {
    c.mode = Conversion::raw;
  } else if (d.bpp == 8 && s.bpp == 8) {
    c.map = index_map(*s.colours, *d.colours);
    c.mode = c.map ? Conversion::map8 : Conversion::raw;
  } else if (d.bpp == 16) {
    c.mode = Conversion::lut8to16;
    for (int i = 0; i < 256; ++i) c.lut[i] = rgb_to_555(s.colours->rgb[i]);
  } else {
    c.mode = Conversion::map16to8;
    c.map = nearest_map_555(*d.colours);
  }
}

// One row of w pixels, converted; src and dst do not overlap unless raw.
void convert_row(const Conversion& c, std::uint8_t* dst, const std::uint8_t* src, std::int32_t w, int bpp) {
  switch (c.mode) {
    case Conversion::raw: std::memmove(dst, src, std::size_t(w) * std::size_t(bpp / 8)); break;
    case Conversion::map8:
      for (std::int32_t i = 0; i < w; ++i) dst[i] = c.map[src[i]];
      break;
    case Conversion::lut8to16: {
      auto* d16 = reinterpret_cast<std::uint16_t*>(dst);
      for (std::int32_t i = 0; i < w; ++i) d16[i] = c.lut[src[i]];
      break;
    }
    case Conversion::map16to8: {
      auto* s16 = reinterpret_cast<const std::uint16_t*>(src);
      for (std::int32_t i = 0; i < w; ++i) dst[i] = c.map[s16[i] & 0x7FFF];
      break;
    }
  }
}

// Copies a rectangle that lies inside both targets.
void copy_block(const Target& d, std::int32_t x, std::int32_t y, const Target& s, std::int32_t sx, std::int32_t sy,
                std::int32_t w, std::int32_t h) {
  Conversion c;
  choose(c, d, s);
  int dbytes = d.bpp / 8, sbytes = s.bpp / 8;
  // On one surface a copy downwards goes bottom row first, so no row is
  // overwritten before it is read; within a row memmove takes care.
  bool reverse = d.top == s.top && y > sy;
  for (std::int32_t i = 0; i < h; ++i) {
    std::int32_t r = reverse ? h - 1 - i : i;
    convert_row(c, d.row(y + r) + std::ptrdiff_t(x) * dbytes, s.row(sy + r) + std::ptrdiff_t(sx) * sbytes, w, d.bpp);
  }
}

bool pattern_rop(std::uint32_t rop) {
  return rop == ROP_BLACKNESS || rop == ROP_WHITENESS || rop == ROP_PATCOPY || rop == ROP_DSTINVERT;
}

bool pattern(Dc& d, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::uint32_t rop) {
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  Target t;
  if (!target_of(d, t)) return false;
  const Rect& c = t.clip;
  Rect r{std::int32_t(std::clamp<std::int64_t>(x, c.left, c.right)),
         std::int32_t(std::clamp<std::int64_t>(y, c.top, c.bottom)),
         std::int32_t(std::clamp<std::int64_t>(x + w, c.left, c.right)),
         std::int32_t(std::clamp<std::int64_t>(y + h, c.top, c.bottom))};
  if (r.right <= r.left || r.bottom <= r.top) return true;
  if (rop == ROP_DSTINVERT) {
    invert_clipped(t, r);
  } else {
    ColorRef colour = rop == ROP_BLACKNESS ? rgb(0, 0, 0) : rgb(255, 255, 255);
    if (rop == ROP_PATCOPY) {
      const Object& brush = object_at(d.brush);
      if (brush.null_brush) return true;
      colour = brush.colour;
    }
    fill_clipped(t, r, colour_value(d, t, colour));
  }
  notify_changed(d, r);
  return true;
}

// Clips a copy of w x h from (sx, sy) to (x, y) to the destination's clip and
// the source's bounds; false when nothing is left.
bool clip_copy(const Target& d, const Target& s, std::int64_t& x, std::int64_t& y, std::int64_t& sx, std::int64_t& sy,
               std::int64_t& w, std::int64_t& h) {
  auto clip = [](std::int64_t& a, std::int64_t& b, std::int64_t lo_a, std::int64_t hi_a, std::int64_t limit_b,
                 std::int64_t& size) {
    std::int64_t shift = std::max<std::int64_t>({lo_a - a, -b, 0});
    a += shift;
    b += shift;
    size -= shift;
    size = std::min({size, hi_a - a, limit_b - b});
  };
  clip(x, sx, d.clip.left, d.clip.right, s.width, w);
  clip(y, sy, d.clip.top, d.clip.bottom, s.height, h);
  return w > 0 && h > 0;
}

// A copy of w x h from (sx, sy) of one target to (x, y) of another, clipped.
void copy_unscaled(Dc& d, const Target& dt, const Target& st, std::int64_t x, std::int64_t y, std::int64_t sx,
                   std::int64_t sy, std::int64_t w, std::int64_t h) {
  if (w <= 0 || h <= 0 || !clip_copy(dt, st, x, y, sx, sy, w, h)) return;
  copy_block(dt, std::int32_t(x), std::int32_t(y), st, std::int32_t(sx), std::int32_t(sy), std::int32_t(w),
             std::int32_t(h));
  notify_changed(d, Rect{std::int32_t(x), std::int32_t(y), std::int32_t(x + w), std::int32_t(y + h)});
}

std::vector<std::int32_t> g_columns;      // source column of each destination column
std::vector<std::uint8_t> g_stretch_tmp;  // source snapshot when stretching onto itself

}  // namespace

bool clip_rect(const Target& t, Rect& r) {
  r.left = std::max(r.left, t.clip.left);
  r.top = std::max(r.top, t.clip.top);
  r.right = std::min(r.right, t.clip.right);
  r.bottom = std::min(r.bottom, t.clip.bottom);
  return r.right > r.left && r.bottom > r.top;
}

void fill_clipped(const Target& t, Rect r, std::uint32_t value) {
  std::int32_t w = r.right - r.left;
  for (std::int32_t y = r.top; y < r.bottom; ++y) {
    if (t.bpp == 16) std::fill_n(row16(t, y) + r.left, w, std::uint16_t(value));
    else std::memset(t.row(y) + r.left, int(value & 255), std::size_t(w));
  }
}

void invert_clipped(const Target& t, Rect r) {
  for (std::int32_t y = r.top; y < r.bottom; ++y) {
    if (t.bpp == 16) {
      std::uint16_t* p = row16(t, y);
      for (std::int32_t x = r.left; x < r.right; ++x) p[x] ^= 0x7FFF;
    } else {
      std::uint8_t* p = t.row(y);
      for (std::int32_t x = r.left; x < r.right; ++x) p[x] ^= 0xFF;
    }
  }
}

}  // namespace plat::gdi

namespace plat {
using namespace gdi;

bool pat_blt(Hdc h, int x, int y, int w, int hgt, std::uint32_t rop) {
  Dc* d = dc(h);
  if (!d || !pattern_rop(rop)) return false;
  return pattern(*d, x, y, w, hgt, rop);
}

bool bit_blt(Hdc dst, int x, int y, int w, int h, Hdc src, int sx, int sy, std::uint32_t rop) {
  if (fault_hit(Fault::bit_blt)) return false;
  Dc* dd = dc(dst);
  if (!dd) return false;
  if (pattern_rop(rop)) return pattern(*dd, x, y, w, h, rop);
  Dc* sd = dc(src);
  if (!sd || rop != ROP_SRCCOPY) return false;
  Target dt, st;
  if (!target_of(*dd, dt) || !target_of(*sd, st)) return false;
  copy_unscaled(*dd, dt, st, x, y, sx, sy, w, h);
  return true;
}

bool stretch_blt(Hdc dst, int x, int y, int w, int h, Hdc src, int sx, int sy, int sw, int sh, std::uint32_t rop) {
  if (fault_hit(Fault::stretch_blt)) return false;
  Dc* dd = dc(dst);
  if (!dd) return false;
  if (pattern_rop(rop)) return pattern(*dd, x, y, w, h, rop);
  Dc* sd = dc(src);
  if (!sd || rop != ROP_SRCCOPY) return false;
  // Mirroring (negative sizes) is not needed by anything here; absurd sizes
  // are refused so the sampling arithmetic cannot overflow.
  constexpr int kMaxSize = 1 << 24;
  if (w < 0 || h < 0 || sw <= 0 || sh <= 0) return false;
  if (w > kMaxSize || h > kMaxSize || sw > kMaxSize || sh > kMaxSize) return false;
  Target dt, st;
  if (!target_of(*dd, dt) || !target_of(*sd, st)) return false;
  if (w == 0 || h == 0) return true;
  if (w == sw && h == sh) {
    copy_unscaled(*dd, dt, st, x, y, sx, sy, w, h);
    return true;
  }
  // Each destination pixel takes the source pixel under its centre.
  auto source_of = [](std::int64_t i, std::int64_t size, std::int64_t ssize, std::int64_t origin) {
    return origin + ((2 * i + 1) * ssize) / (2 * size);
  };
  std::int64_t x0 = std::max<std::int64_t>(x, dt.clip.left);
  std::int64_t x1 = std::min<std::int64_t>(std::int64_t(x) + w, dt.clip.right);
  std::int64_t y0 = std::max<std::int64_t>(y, dt.clip.top);
  std::int64_t y1 = std::min<std::int64_t>(std::int64_t(y) + h, dt.clip.bottom);
  // Keep the destination columns whose source column exists.
  while (x0 < x1 && source_of(x0 - x, w, sw, sx) < 0) ++x0;
  while (x1 > x0 && source_of(x1 - 1 - x, w, sw, sx) >= st.width) --x1;
  if (x0 >= x1 || y0 >= y1) return true;
  std::int32_t cols = std::int32_t(x1 - x0);
  if (g_columns.size() < std::size_t(cols)) g_columns.resize(std::size_t(cols));
  for (std::int32_t i = 0; i < cols; ++i) g_columns[std::size_t(i)] = std::int32_t(source_of(x0 + i - x, w, sw, sx));
  Target s = st;
  std::int32_t row_shift = 0, col_shift = 0;
  if (dt.top == st.top) {
    // Stretching onto the same surface: read from a snapshot of the source.
    std::int32_t c0 = g_columns[0], c1 = g_columns[std::size_t(cols - 1)] + 1;
    std::int32_t r0 = std::int32_t(std::clamp<std::int64_t>(sy, 0, st.height));
    std::int32_t r1 = std::int32_t(std::clamp<std::int64_t>(std::int64_t(sy) + sh, 0, st.height));
    if (r1 <= r0) return true;
    std::size_t bytes = std::size_t(st.bpp / 8), pitch = std::size_t(c1 - c0) * bytes;
    if (g_stretch_tmp.size() < pitch * std::size_t(r1 - r0)) g_stretch_tmp.resize(pitch * std::size_t(r1 - r0));
    for (std::int32_t r = r0; r < r1; ++r)
      std::memcpy(g_stretch_tmp.data() + pitch * std::size_t(r - r0), st.row(r) + std::size_t(c0) * bytes, pitch);
    s.top = g_stretch_tmp.data();
    s.pitch = std::ptrdiff_t(pitch);
    s.width = c1 - c0;
    s.height = r1 - r0;
    row_shift = r0;
    col_shift = c0;
  }
  Conversion c;
  choose(c, dt, s);
  std::int64_t last_src = -1;
  std::uint8_t* last_row = nullptr;
  std::size_t row_bytes = std::size_t(cols) * std::size_t(dt.bpp / 8);
  for (std::int64_t j = y0; j < y1; ++j) {
    std::int64_t sr = source_of(j - y, h, sh, sy) - row_shift;
    if (sr < 0 || sr >= s.height) continue;
    std::uint8_t* out = dt.row(std::int32_t(j)) + std::size_t(x0) * std::size_t(dt.bpp / 8);
    if (sr == last_src && last_row) {
      std::memcpy(out, last_row, row_bytes);
      continue;
    }
    const std::uint8_t* in = s.row(std::int32_t(sr));
    const std::int32_t* col = g_columns.data();
    if (s.bpp == 16) {
      auto* in16 = reinterpret_cast<const std::uint16_t*>(in);
      if (dt.bpp == 16 && std::int64_t(w) == 2 * std::int64_t(sw)) {
        // Twice as wide: destination column j takes source column sx + j / 2,
        // each source pixel written twice.
        auto* o = reinterpret_cast<std::uint16_t*>(out);
        const std::uint16_t* p = in16 + (col[0] - col_shift);
        std::int32_t i = 0;
        if (((x0 - x) & 1) != 0) o[i++] = *p++;
        for (; i + 1 < cols; i += 2, ++p) o[i] = o[i + 1] = *p;
        if (i < cols) o[i] = *p;
      } else if (dt.bpp == 16) {
        auto* o = reinterpret_cast<std::uint16_t*>(out);
        for (std::int32_t i = 0; i < cols; ++i) o[i] = in16[col[i] - col_shift];
      } else {
        for (std::int32_t i = 0; i < cols; ++i) out[i] = c.map[in16[col[i] - col_shift] & 0x7FFF];
      }
    } else if (dt.bpp == 16) {
      auto* o = reinterpret_cast<std::uint16_t*>(out);
      for (std::int32_t i = 0; i < cols; ++i) o[i] = c.lut[in[col[i] - col_shift]];
    } else if (c.map) {
      for (std::int32_t i = 0; i < cols; ++i) out[i] = c.map[in[col[i] - col_shift]];
    } else {
      for (std::int32_t i = 0; i < cols; ++i) out[i] = in[col[i] - col_shift];
    }
    last_src = sr;
    last_row = out;
  }
  notify_changed(*dd, Rect{std::int32_t(x0), std::int32_t(y0), std::int32_t(x1), std::int32_t(y1)});
  return true;
}

}  // namespace plat
