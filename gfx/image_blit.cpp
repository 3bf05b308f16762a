// The image blits and the textured-quad scan converter.
#include "gfx/image_blit.h"

#include "gfx/keyed_rows.h"
#include "platform/no_coverage.h"

#include <algorithm>
#include <vector>

namespace {

// Draws 16-bit pictures past the colour key by one of two routes. blit_transparent, and blit_image
// for an unscaled upright picture, use keyed_copy, which trims to the clip and copies rows. Other
// drawing goes to fill_quad, which walks a left and a right edge down the polygon and fills one
// textured span per scanline. The routes share a quad_state whose clip state_for has cut to the
// target, and they rely on that clip to keep writes inside it.
constexpr std::int64_t max_temp_pixels = 16 * 1024 * 1024;

inline bool keyed(std::uint16_t p) { return picture_key{}(p); }

// Everything one call of the converter works with.
struct quad_state {
  std::uint16_t* target = nullptr;
  int pitch = 0;
  plat::Rect clip{};
  const std::uint16_t* source = nullptr;
  int source_pitch = 0;
  int source_height = 0;
  const plat::Point* v = nullptr;
  const plat::Point* t = nullptr;
  int count = 0;
  int bottom = 0;
};

// One side of the polygon during the walk down. u and v are 16.16 texture coordinates that advance
// by du and dv per scanline; x is a whole pixel steered by an integer error term, so it gathers no
// rounding drift.
struct edge {
  int dir = 0;
  int left = 0;  // scanlines left on the current edge
  int end = 0;   // index of the edge's end vertex
  std::int64_t u = 0, v = 0, du = 0, dv = 0;
  int x = 0, xstep = 0, xdir = 1, err = 0, err_inc = 0, err_dec = 1;
};

// The source pointer moves with the corner when the left or top is cut: x = -3 against a clip
// starting at 0 skips 3 source pixels and takes 3 off w. The right and bottom limits only shorten
// the copy.
void keyed_copy(const quad_state& s, int x, int y, int w, int h, const std::uint16_t* src, int src_pitch) {
  if (x < s.clip.left) {
    const int skip = s.clip.left - x;
    src += skip;
    w -= skip;
    x = s.clip.left;
  }
  if (y < s.clip.top) {
    const int skip = s.clip.top - y;
    src += std::ptrdiff_t(skip) * src_pitch;
    h -= skip;
    y = s.clip.top;
  }
  w = std::min(w, s.clip.right - x);
  h = std::min(h, s.clip.bottom - y);
  if (w <= 0 || h <= 0) return;
  copy_rows_keyed(s.target + std::ptrdiff_t(y) * s.pitch + x, s.pitch, src, src_pitch, w, h, picture_key{});
}

int tex_u(const quad_state& s, int i) { return s.t[i].x & 0xFFFF; }
int tex_v(const quad_state& s, int i) { return s.t[i].y & 0xFFFF; }

// Loads the next edge going down from vertex i, passing over flat ones; false means this side is
// finished. With corners 0 to 3 clockwise from the top-left of an upright rectangle, top is 0 and
// bottom is 2: the right side skips flat edge 0-1 and loads 1-2, while the left side loads 0-3.
bool setup_edge(const quad_state& s, edge& e, int i) {
  for (int guard = 0; guard <= s.count; ++guard) {
    if (i == s.bottom) return false;
    int next = i + e.dir;
    if (next < 0) next = s.count - 1;
    if (next >= s.count) next = 0;
    const int dy = s.v[next].y - s.v[i].y;
    if (dy == 0) {
      i = next;
      continue;
    }
    if (dy < 0) return false;  // not a convex quad: stop here
    e.left = dy;
    e.end = next;
    e.u = std::int64_t(tex_u(s, i)) << 16;
    e.v = std::int64_t(tex_v(s, i)) << 16;
    e.du = fixed_div((std::int64_t(tex_u(s, next)) << 16) - e.u, std::int64_t(dy) << 16);
    e.dv = fixed_div((std::int64_t(tex_v(s, next)) << 16) - e.v, std::int64_t(dy) << 16);
    e.x = s.v[i].x;
    int dx = s.v[next].x - s.v[i].x;
    if (dx < 0) {
      e.xdir = -1;
      dx = -dx;
      // Starting the error at 1 - dy rounds a leftward edge up, just as 0 does for a rightward
      // one. With dx = 7 and dy = 3 from x = 10, rightward gives 10, 13, 15 (exact 12.33, 14.67)
      // and leftward gives 10, 8, 6 (exact 7.67, 5.33).
      e.err = 1 - dy;
      e.xstep = -(dx / dy);
    } else {
      e.xdir = 1;
      e.err = 0;
      e.xstep = dx / dy;
    }
    e.err_inc = dx % dy;
    e.err_dec = dy;
    return true;
  }
  return false;
}

bool step_edge(const quad_state& s, edge& e) {
  // The row of an edge's end vertex already belongs to the next edge, which starts again from
  // exact vertex values instead of the stepped ones.
  if (--e.left <= 0) return setup_edge(s, e, e.end);
  e.u += e.du;
  e.v += e.dv;
  e.x += e.xstep;
  e.err += e.err_inc;
  if (e.err > 0) {
    e.x += e.xdir;
    e.err -= e.err_dec;
  }
  return true;
}

// One span's texels, sampled and drawn past the picture key. The per-pixel
// steps decide nothing on the way: the fuzz build leaves them out of its
// tracing, which cost several times the sampling itself.
KSN_NO_COVERAGE void sample_span(std::uint16_t* dst, int xs, int xe, std::int64_t u, std::int64_t v, std::int64_t du,
                                 std::int64_t dv, const std::uint16_t* source, std::int64_t source_pitch,
                                 std::int64_t max_u, std::int64_t max_v) {
  for (int x = xs; x < xe; ++x) {
    // Texels are kept inside the source whatever the coordinates say.
    std::int64_t tu = u >> 16, tv = v >> 16;
    tu = tu < 0 ? 0 : (tu > max_u ? max_u : tu);
    tv = tv < 0 ? 0 : (tv > max_v ? max_v : tv);
    const std::uint16_t texel = source[tv * source_pitch + tu];
    if (!keyed(texel)) dst[x] = texel;
    u += du;
    v += dv;
  }
}

void fill_textured_span(const quad_state& s, const edge& l, const edge& r, int y) {
  int xs = l.x, xe = r.x;
  if (xe <= s.clip.left || xs >= s.clip.right || xe <= xs) return;
  std::int64_t u = l.u, v = l.v;
  // The steps come from the whole span, before clipping, so a cut span shows the same texels it
  // would show uncut.
  const std::int64_t du = fixed_div(r.u - u, std::int64_t(xe - xs) << 16);
  const std::int64_t dv = fixed_div(r.v - v, std::int64_t(xe - xs) << 16);
  // Half a step moves sampling to pixel centres: 4 texels over 2 pixels give du = 2.0 and read
  // texels 1 and 3 instead of 0 and 2.
  u += du / 2;
  v += dv / 2;
  if (xe > s.clip.right) xe = s.clip.right;
  if (xs < s.clip.left) {
    u += fixed_mul(du, std::int64_t(s.clip.left - xs) << 16);
    v += fixed_mul(dv, std::int64_t(s.clip.left - xs) << 16);
    xs = s.clip.left;
  }
  std::uint16_t* dst = s.target + std::ptrdiff_t(y) * s.pitch;
  sample_span(dst, xs, xe, u, v, du, dv, s.source, s.source_pitch, s.source_pitch - 1, s.source_height - 1);
}

void fill_quad(quad_state s) {
  if (s.count < 3) return;
  int top = 0, min_x = s.v[0].x, max_x = s.v[0].x;
  s.bottom = 0;
  for (int i = 1; i < s.count; ++i) {
    if (s.v[i].y < s.v[top].y) top = i;
    if (s.v[i].y > s.v[s.bottom].y) s.bottom = i;
    min_x = std::min(min_x, s.v[i].x);
    max_x = std::max(max_x, s.v[i].x);
  }
  const int min_y = s.v[top].y, max_y = s.v[s.bottom].y;
  if (s.v[1].x < s.clip.left || max_y <= min_y) return;
  if (min_x < 0) {
    // Through a temporary buffer at the quad's own size, then keyed and clipped.
    const std::int64_t bw = std::int64_t(max_x) - min_x + 1, bh = std::int64_t(max_y) - min_y;
    if (bw * bh > max_temp_pixels) return;
    // 0x8000 is a keyed value, so whatever the quad leaves uncovered is skipped by keyed_copy.
    std::vector<std::uint16_t> buffer(std::size_t(bw * bh), 0x8000);
    std::vector<plat::Point> moved(s.v, s.v + s.count);
    for (plat::Point& p : moved) {
      p.x -= min_x;
      p.y -= min_y;
    }
    quad_state inner = s;
    inner.target = buffer.data();
    inner.pitch = int(bw);
    inner.clip = {0, 0, int(bw), int(bh)};
    inner.v = moved.data();
    // The moved quad has its smallest x at 0, so this call cannot take the buffer route again. It
    // uses buffer and moved through plain pointers, so both must outlive it.
    fill_quad(inner);
    keyed_copy(s, min_x, min_y, int(bw), int(bh), buffer.data(), int(bw));
    return;
  }
  edge l, r;
  l.dir = -1;
  r.dir = 1;
  if (!setup_edge(s, l, top) || !setup_edge(s, r, top)) return;
  // Rows above the clip are still stepped, so the edges reach the first visible row with the right
  // x, u and v.
  for (int y = min_y; y < s.clip.bottom; ++y) {
    if (y >= s.clip.top) fill_textured_span(s, l, r, y);
    if (!step_edge(s, l) || !step_edge(s, r)) break;
  }
}

// The state of a call on a target given by the caller; the clip is cut to the target.
quad_state state_for(const blit_target& t) {
  quad_state s;
  s.target = t.pixels;
  s.pitch = t.pitch;
  s.clip = clip_to_target(t.clip, t.pitch, t.height);
  return s;
}

void set_source(quad_state& s, int vertex_count, const plat::Point* quad, const plat::Point* tex,
                const std::uint16_t* source, int source_pitch, int source_height) {
  s.source = source;
  s.source_pitch = source_pitch;
  s.source_height = source_height;
  s.v = quad;
  s.t = tex;
  s.count = vertex_count;
}

}  // namespace

void blit_transparent(const blit_target& target, plat::Point at, int width, int height, const std::uint16_t* source) {
  if (target.pixels == nullptr || source == nullptr || target.pitch <= 0 || width <= 0 || height <= 0) return;
  keyed_copy(state_for(target), at.x, at.y, width, height, source, width);
}

void fill_textured_quad(const blit_target& target, int vertex_count, const plat::Point* quad, const plat::Point* tex,
                        const std::uint16_t* source, int source_pitch, int source_height) {
  if (target.pixels == nullptr || target.pitch <= 0 || quad == nullptr || tex == nullptr || source == nullptr ||
      source_pitch <= 0 || source_height <= 0)
    return;
  quad_state s = state_for(target);
  set_source(s, vertex_count, quad, tex, source, source_pitch, source_height);
  fill_quad(s);
}

std::int64_t fixed_div(std::int64_t a, std::int64_t b) {
  if (b == 0) return 0;
  // Multiplying instead of shifting keeps a negative a well defined. 3.0 by 2.0 is 196608 * 65536
  // / 131072 = 98304, which is 1.5.
  return (a * 65536) / b;
}

std::int64_t fixed_mul(std::int64_t a, std::int64_t b) { return (a * b + 0x8000) >> 16; }

int blit_image(std::uint16_t* target, const plat::Rect* target_rect, const void* shade_map, const plat::Rect* clip,
               int vertex_count, const plat::Point* quad, const plat::Point* tex, const std::uint16_t* source,
               int source_pitch, int source_height) {
  (void)shade_map;
  if (target == nullptr || quad == nullptr || target_rect == nullptr) return 0;
  const plat::Rect whole{0, 0, target_rect->width(), target_rect->height()};
  quad_state s = state_for(blit_target{target, whole.right, whole.bottom, clip ? *clip : whole});
  // A missing source or an empty target still returns 1 with nothing drawn; 0 is kept for the
  // pointers tested above.
  if (s.pitch <= 0 || source == nullptr || tex == nullptr || source_pitch <= 0 || source_height <= 0) return 1;
  set_source(s, vertex_count, quad, tex, source, source_pitch, source_height);
  if (vertex_count == 4 && quad[0].x == quad[3].x && quad[1].x == quad[2].x && quad[0].y == quad[1].y &&
      quad[2].y == quad[3].y && quad[1].x - quad[0].x == tex[1].x - tex[0].x &&
      quad[1].y - quad[0].y == tex[1].y - tex[0].y) {
    // Unscaled: copied at the texture's own size.
    const int w = std::min(tex[1].x, source_pitch), h = std::min(tex[2].y, source_height);
    keyed_copy(s, quad[0].x, quad[0].y, w, h, source, source_pitch);
    return 1;
  }
  fill_quad(s);
  return 1;
}

// Only the size of source_rect is used: source has to point at its first pixel, with rows w pixels
// apart.
int blit_image_rect(std::uint16_t* target, const plat::Rect* target_rect, const void* shade_map,
                    const plat::Rect* clip, const plat::Rect& dest, const std::uint16_t* source,
                    const plat::Rect& source_rect, int flags) {
  (void)flags;
  const int w = source_rect.width(), h = source_rect.height();
  const plat::Point quad[4] = {{dest.left, dest.top},
                               {dest.right, dest.top},
                               {dest.right, dest.bottom},
                               {dest.left, dest.bottom}};
  const plat::Point tex[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  return blit_image(target, target_rect, shade_map, clip, 4, quad, tex, source, w, h);
}
