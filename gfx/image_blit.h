// Putting a 16-bit picture into a 16-bit target: unscaled with the colour key,
// or stretched onto a convex quad by an integer scan converter (texture
// coordinates in 16.16 fixed point). A source pixel is transparent when its
// bit 15 is set or it equals 0x3E0.
#pragma once
#include <cstdint>
#include "platform/types.h"

// Target rectangle {0, 0, width, height}: the width is also the row pitch.
// The quad's vertices run clockwise from the top-left; tex gives the source
// (u, v) of each vertex. 0 when the target, the quad or the rectangle is missing.
int blit_image(std::uint16_t* target, const plat::Rect* target_rect, const void* shade_map, const plat::Rect* clip,
               int vertex_count, const plat::Point* quad, const plat::Point* tex, const std::uint16_t* source,
               int source_pitch, int source_height);
// The source rectangle {0, 0, w, h} placed on dest {x0, y0, x1, y1}.
int blit_image_rect(std::uint16_t* target, const plat::Rect* target_rect, const void* shade_map,
                    const plat::Rect* clip, const plat::Rect& dest, const std::uint16_t* source,
                    const plat::Rect& source_rect, int flags);

// A 16-bit target of `height` rows of `pitch` pixels, drawn only inside
// `clip` (x1 and y1 exclusive; cut to the target).
struct blit_target {
  std::uint16_t* pixels = nullptr;
  int pitch = 0;
  int height = 0;
  plat::Rect clip{};
};
// A clip cut to a target of width x height pixels.
inline plat::Rect clip_to_target(const plat::Rect& clip, int width, int height) {
  return {clip.left > 0 ? clip.left : 0, clip.top > 0 ? clip.top : 0, clip.right < width ? clip.right : width,
          clip.bottom < height ? clip.bottom : height};
}
// Keyed, clipped copy of a width x height source (its pitch is its width)
// with its top-left corner at `at`.
void blit_transparent(const blit_target& target, plat::Point at, int width, int height, const std::uint16_t* source);
// The scan converter: the source stretched onto a convex polygon of at least
// three vertices (clockwise from the top-left), tex giving each vertex's
// source (u, v); texel reads stay inside the source.
void fill_textured_quad(const blit_target& target, int vertex_count, const plat::Point* quad, const plat::Point* tex,
                        const std::uint16_t* source, int source_pitch, int source_height);

std::int64_t fixed_div(std::int64_t a, std::int64_t b);  // (a << 16) / b, toward zero
std::int64_t fixed_mul(std::int64_t a, std::int64_t b);  // (a * b + 0x8000) >> 16
